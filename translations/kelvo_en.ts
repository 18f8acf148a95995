<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CoreText</name>
    <message>
        <source>Driver:缺少驱动程序</source>
        <translation>Driver: the driver is missing</translation>
    </message>
    <message>
        <source>Driver:安装驱动出错</source>
        <translation>Driver: the driver could not be installed</translation>
    </message>
    <message>
        <source>Driver:打开键盘错误</source>
        <translation>Driver: the keyboard could not be opened</translation>
    </message>
    <message>
        <source>Driver:打开鼠标错误</source>
        <translation>Driver: the mouse could not be opened</translation>
    </message>
    <message>
        <source>Script:脚本文件不存在</source>
        <translation>Script: the script file does not exist</translation>
    </message>
    <message>
        <source>Script:无法读取脚本文件</source>
        <translation>Script: the script file cannot be read</translation>
    </message>
    <message>
        <source>Script:不是脚本文件</source>
        <translation>Script: not a script file</translation>
    </message>
    <message>
        <source>Script:脚本文件已加密</source>
        <translation>Script: the script file is encrypted</translation>
    </message>
    <message>
        <source>Script:脚本文件不完整</source>
        <translation>Script: the script file is incomplete</translation>
    </message>
    <message>
        <source>Script:无法保存脚本文件</source>
        <translation>Script: the script file cannot be saved</translation>
    </message>
    <message>
        <source>脚本路径不在脚本文件夹内：</source>
        <translation>The script is outside the script folder: </translation>
    </message>
    <message>
        <source>当前的脚本是：</source>
        <translation>Current script: </translation>
    </message>
    <message>
        <source>检测到手柄，但无法打开它：</source>
        <translation>A controller is attached but could not be opened: </translation>
    </message>
    <message>
        <source>创建游戏控制器失败</source>
        <translation>The game controller could not be opened</translation>
    </message>
    <message>
        <source>无法创建力反馈设备, 继续创建普通设备</source>
        <translation>No force feedback device; opening a plain device</translation>
    </message>
    <message>
        <source>无法创建普通设备</source>
        <translation>The device could not be opened</translation>
    </message>
    <message>
        <source>无法设置合作级别</source>
        <translation>The cooperative level could not be set</translation>
    </message>
    <message>
        <source>无法设置数据格式</source>
        <translation>The data format could not be set</translation>
    </message>
    <message>
        <source>Wayland 下无法得知前台窗口</source>
        <translation>Not available under Wayland</translation>
    </message>
    <message>
        <source>没有 X 显示，无法得知前台窗口</source>
        <translation>Not available without an X display</translation>
    </message>
    <message>
        <source>无法连接 X 显示</source>
        <translation>Cannot connect to the X display</translation>
    </message>
    <message>
        <source>系统资源不足</source>
        <translation>Out of system resources</translation>
    </message>
    <message>
        <source>已在跟随前台窗口</source>
        <translation>Already following the window in front</translation>
    </message>
    <message>
        <source>系统拒绝了前台窗口的通知</source>
        <translation>The system refused foreground notifications</translation>
    </message>
    <message>
        <source>模拟鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>切换脚本</source>
        <translation>Switch script</translation>
    </message>
    <message>
        <source>左摇杆 up</source>
        <translation>L stick up</translation>
    </message>
    <message>
        <source>左摇杆 down</source>
        <translation>L stick down</translation>
    </message>
    <message>
        <source>左摇杆 left</source>
        <translation>L stick left</translation>
    </message>
    <message>
        <source>左摇杆 right</source>
        <translation>L stick right</translation>
    </message>
    <message>
        <source>右摇杆 left</source>
        <translation>R stick left</translation>
    </message>
    <message>
        <source>右摇杆 right</source>
        <translation>R stick right</translation>
    </message>
    <message>
        <source>右摇杆 up</source>
        <translation>R stick up</translation>
    </message>
    <message>
        <source>右摇杆 down</source>
        <translation>R stick down</translation>
    </message>
    <message>
        <source>方向键 up</source>
        <translation>D-pad up</translation>
    </message>
    <message>
        <source>方向键 right</source>
        <translation>D-pad right</translation>
    </message>
    <message>
        <source>方向键 down</source>
        <translation>D-pad down</translation>
    </message>
    <message>
        <source>方向键 left</source>
        <translation>D-pad left</translation>
    </message>
    <message>
        <source>1号按键</source>
        <translation>Button 1</translation>
    </message>
    <message>
        <source>2号按键</source>
        <translation>Button 2</translation>
    </message>
    <message>
        <source>3号按键</source>
        <translation>Button 3</translation>
    </message>
    <message>
        <source>4号按键</source>
        <translation>Button 4</translation>
    </message>
    <message>
        <source>5号按键</source>
        <translation>Button 5</translation>
    </message>
    <message>
        <source>6号按键</source>
        <translation>Button 6</translation>
    </message>
    <message>
        <source>7号按键</source>
        <translation>Button 7</translation>
    </message>
    <message>
        <source>8号按键</source>
        <translation>Button 8</translation>
    </message>
    <message>
        <source>9号按键</source>
        <translation>Button 9</translation>
    </message>
    <message>
        <source>10号按键</source>
        <translation>Button 10</translation>
    </message>
    <message>
        <source>11号按键</source>
        <translation>Button 11</translation>
    </message>
    <message>
        <source>12号按键</source>
        <translation>Button 12</translation>
    </message>
    <message>
        <source>虚拟360手柄需要 /dev/uinput 的写权限, 游戏照常启动但看不到360手柄。授权: 安装本程序的 udev 规则 70-kelvo-uinput.rules, 执行 sudo modprobe uinput, 然后重新登录</source>
        <translation>The virtual 360 pad needs write access to /dev/uinput; the game starts, but without a 360 pad. To allow it: install the udev rule 70-kelvo-uinput.rules of this program, run sudo modprobe uinput, then log in again</translation>
    </message>
    <message>
        <source>驱动通道未打开 (/dev/uinput 不可写), 已改用 XTest。</source>
        <translation>Driver route closed (/dev/uinput not writable); using XTest. </translation>
    </message>
    <message>
        <source>Wayland 下需要它: XTest 只送达 X11 程序。</source>
        <translation>Wayland needs it: XTest reaches X11 programs only. </translation>
    </message>
    <message>
        <source>Wayland 下无法使用全局热键</source>
        <translation>No global hot keys under Wayland</translation>
    </message>
    <message>
        <source>没有 X 显示，无法使用全局热键</source>
        <translation>No X display: no global hot keys</translation>
    </message>
    <message>
        <source>打开: sudo modprobe uinput &amp;&amp; sudo udevadm trigger, 或重新登录。</source>
        <translation>Open it: sudo modprobe uinput &amp;&amp; sudo udevadm trigger, or log in again.</translation>
    </message>
    <message>
        <source>打开:</source>
        <translation>Open it:</translation>
    </message>
    <message>
        <source>打开: 把本程序的 udev 规则 70-kelvo-uinput.rules 复制到 /etc/udev/rules.d/, 再执行 sudo modprobe uinput &amp;&amp; sudo udevadm trigger</source>
        <translation>Open it: copy this program's udev rule 70-kelvo-uinput.rules to /etc/udev/rules.d/, then run sudo modprobe uinput &amp;&amp; sudo udevadm trigger</translation>
    </message>
    <message>
        <source>无法写入 %1</source>
        <translation>Unable to write to %1</translation>
    </message>
    <message>
        <source>无法创建密码钥匙文件 %1</source>
        <translation>Cannot create the password key file %1</translation>
    </message>
    <message>
        <source>无法写入密码钥匙文件 %1</source>
        <translation>Cannot write the password key file %1</translation>
    </message>
    <message>
        <source>密码钥匙文件 %1 无法使用</source>
        <translation>The password key file %1 cannot be used</translation>
    </message>
    <message>
        <source>密码钥匙文件 %1 已损坏</source>
        <translation>The password key file %1 is damaged</translation>
    </message>
    <message>
        <source>当前用户没有配置文件夹</source>
        <translation>The current user has no config folder</translation>
    </message>
    <message>
        <source>加密库 libsodium 无法启动</source>
        <translation>The encryption library libsodium cannot start</translation>
    </message>
    <message>
        <source>鼠标↑</source>
        <translation>Mouse ↑</translation>
    </message>
    <message>
        <source>鼠标↓</source>
        <translation>Mouse ↓</translation>
    </message>
    <message>
        <source>鼠标←</source>
        <translation>Mouse ←</translation>
    </message>
    <message>
        <source>鼠标→</source>
        <translation>Mouse →</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>Left click</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>Right click</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>Middle click</translation>
    </message>
    <message>
        <source>切换：</source>
        <translation>To: </translation>
    </message>
    <message>
        <source>切换脚本：</source>
        <translation>Switch script: </translation>
    </message>
    <message>
        <source>暂停：</source>
        <translation>Pause: </translation>
    </message>
    <message>
        <source>自动连击</source>
        <translation>Repeat</translation>
    </message>
</context>
<context>
    <name>GameType</name>
    <message>
        <source>网络游戏</source>
        <translation>Online game</translation>
    </message>
    <message>
        <source>单机游戏</source>
        <translation>Offline game</translation>
    </message>
</context>
<context>
    <name>TFileChoice</name>
    <message>
        <source>查找范围：</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>文件名：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>文件类型：</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>选择游戏程序</source>
        <translation>Choose the game&apos;s program</translation>
    </message>
    <message>
        <source>程序</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>桌面启动器</source>
        <translation>Desktop launchers</translation>
    </message>
    <message>
        <source>Windows 程序</source>
        <translation>Windows programs</translation>
    </message>
</context>
<context>
    <name>TGameStarter</name>
    <message>
        <source>游戏没有启动。</source>
        <translation>The game did not start.</translation>
    </message>
</context>
<context>
    <name>kelvo::StartFailure</name>
    <message>
        <source>Kelvo 无法启动：锁文件 %1 是一个符号链接，Kelvo 不会跟随它。请删除这个链接后再启动。</source>
        <translation>Kelvo cannot start: the lock file %1 is a symbolic link, which Kelvo does not follow. Remove the link and start again.</translation>
    </message>
    <message>
        <source>Kelvo 无法启动：锁文件 %1 不是普通文件（可能是同名的文件夹）。请删除它或改名后再启动。</source>
        <translation>Kelvo cannot start: the lock file %1 is not a regular file (perhaps a folder of that name). Remove or rename it and start again.</translation>
    </message>
    <message>
        <source>Kelvo 无法启动：无法打开锁文件 %1。</source>
        <translation>Kelvo cannot start: the lock file %1 cannot be opened.</translation>
    </message>
</context>
<context>
    <name>kelvo::TGameListItem</name>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>kelvo::TPadView</name>
    <message>
        <source>死区</source>
        <translation>Dead zone</translation>
    </message>
</context>
<context>
    <name>kelvo::TVirtual360Mode</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>游戏在没有虚拟360手柄的情况下运行。为了不让脚本向游戏输入按键，映射已暂停，游戏结束后自动恢复。</source>
        <translation>The game runs without the virtual 360 pad. So that the script types nothing into the game, the mapping is paused until the game ends.</translation>
    </message>
    <message>
        <source>游戏在没有虚拟360手柄的情况下运行。为了不让脚本向游戏输入按键，映射已暂停，点击“恢复映射”后恢复。</source>
        <translation>The game runs without the virtual 360 pad. So that the script types nothing into the game, the mapping is paused until you click “Resume mapping”.</translation>
    </message>
    <message>
        <source>恢复映射</source>
        <translation>Resume mapping</translation>
    </message>
</context>
<context>
    <name>kelvo::THotKeyBridge</name>
    <message>
        <source>暂停/继续映射</source>
        <translation>Pause/resume mapping</translation>
    </message>
    <message>
        <source>下一个脚本</source>
        <translation>Next script</translation>
    </message>
    <message>
        <source>上一个脚本</source>
        <translation>Previous script</translation>
    </message>
    <message>
        <source>显示主窗口</source>
        <translation>Show main window</translation>
    </message>
    <message>
        <source>热键 %1（%2）已被其他程序占用。</source>
        <translation>Hot key %1 (%2) is taken by another program.</translation>
    </message>
    <message>
        <source>热键 %1（%2）无法设置。</source>
        <translation>Hot key %1 (%2) could not be set.</translation>
    </message>
</context>
<context>
    <name>kelvo::THotKeyGrid</name>
    <message>
        <source>功能说明</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>热键</source>
        <translation>Hot key</translation>
    </message>
    <message>
        <source>请按下热键…</source>
        <translation>Press the keys…</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>已被占用</source>
        <translation>taken</translation>
    </message>
    <message>
        <source>无法设置</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>另一个程序已经用了这个热键，请换一个。</source>
        <translation>Another program uses this hot key; choose another one.</translation>
    </message>
    <message>
        <source>按下新的热键；Esc 取消，Backspace 清除。</source>
        <translation>Press the new hot key; Esc cancels, Backspace clears.</translation>
    </message>
    <message>
        <source>热键要同时按下 Ctrl、Alt 或 Win 键（F1–F24、Pause、Scroll Lock、Print 可以单独使用）。</source>
        <translation>Hold Ctrl, Alt or Win with the key (F1–F24, Pause, Scroll Lock and Print also go alone).</translation>
    </message>
    <message>
        <source>%1 已是“%2”的热键。</source>
        <translation>%1 is already the hot key of “%2”.</translation>
    </message>
</context>
<context>
    <name>kelvo::TWebPage</name>
    <message>
        <source>在浏览器中打开：</source>
        <translation>Open in your browser: </translation>
    </message>
    <message>
        <source>正在打开 %1 …</source>
        <translation>Opening %1 …</translation>
    </message>
    <message>
        <source>无法打开网页 %1，下面是随程序提供的页面。</source>
        <translation>%1 could not be reached; below is the page that comes with the program.</translation>
    </message>
    <message>
        <source>网页引擎无法加载，下面是随程序提供的页面。</source>
        <translation>The browser engine could not be loaded; below is the page that comes with the program.</translation>
    </message>
    <message>
        <source>找不到网页引擎的辅助程序，下面是随程序提供的页面。</source>
        <translation>The browser engine's helper program is missing; below is the page that comes with the program.</translation>
    </message>
    <message>
        <source>系统关闭了网页引擎的沙箱所需的用户命名空间，网页引擎不能启动，下面是随程序提供的页面。</source>
        <translation>The system has switched off the user namespaces the browser engine's sandbox needs, so the engine cannot start; below is the page that comes with the program.</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>kelvo::Tfrm360</name>
    <message>
        <source>按键5</source>
        <translation>Button 5</translation>
    </message>
    <message>
        <source>按键6</source>
        <translation>Button 6</translation>
    </message>
    <message>
        <source>按键7</source>
        <translation>Button 7</translation>
    </message>
    <message>
        <source>按键8</source>
        <translation>Button 8</translation>
    </message>
    <message>
        <source>按键9</source>
        <translation>Button 9</translation>
    </message>
    <message>
        <source>按键10</source>
        <translation>Button 10</translation>
    </message>
    <message>
        <source>POV下</source>
        <translation>POV down</translation>
    </message>
    <message>
        <source>POV右</source>
        <translation>POV right</translation>
    </message>
    <message>
        <source>POV左</source>
        <translation>POV left</translation>
    </message>
    <message>
        <source>POV上</source>
        <translation>POV up</translation>
    </message>
    <message>
        <source>左摇杆下</source>
        <translation>L stick down</translation>
    </message>
    <message>
        <source>左摇杆右</source>
        <translation>L stick right</translation>
    </message>
    <message>
        <source>左摇杆左</source>
        <translation>L stick left</translation>
    </message>
    <message>
        <source>左摇杆上</source>
        <translation>L stick up</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右摇杆下</source>
        <translation>R stick down</translation>
    </message>
    <message>
        <source>右摇杆右</source>
        <translation>R stick right</translation>
    </message>
    <message>
        <source>右摇杆左</source>
        <translation>R stick left</translation>
    </message>
    <message>
        <source>右摇杆上</source>
        <translation>R stick up</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Pov上</source>
        <translation>POV up</translation>
    </message>
    <message>
        <source>Pov斜右上</source>
        <translation>POV up-right</translation>
    </message>
    <message>
        <source>Pov右</source>
        <translation>POV right</translation>
    </message>
    <message>
        <source>Pov斜右下</source>
        <translation>POV down-right</translation>
    </message>
    <message>
        <source>Pov下</source>
        <translation>POV down</translation>
    </message>
    <message>
        <source>Pov斜左下</source>
        <translation>POV down-left</translation>
    </message>
    <message>
        <source>Pov左</source>
        <translation>POV left</translation>
    </message>
    <message>
        <source>Pov斜左上</source>
        <translation>POV up-left</translation>
    </message>
    <message>
        <source>按键%1</source>
        <translation>Button %1</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>虚拟360设置没有保存，kv360.ini 没有改动。
</source>
        <translation>The virtual 360 settings were not saved; kv360.ini is unchanged.
</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmAddGameItem</name>
    <message>
        <source>增加游戏</source>
        <translation>Add game</translation>
    </message>
    <message>
        <source>游戏名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>路        径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>类        型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>关联脚本</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>单机游戏（虚拟360）</source>
        <translation>Offline (virtual 360)</translation>
    </message>
    <message>
        <source>游戏启动时使用虚拟360手柄，不加载映射脚本</source>
        <translation>Starts the game with the virtual 360 pad instead of a mapping script</translation>
    </message>
    <message>
        <source>游戏名称不能为空</source>
        <translation>The game name must not be empty</translation>
    </message>
    <message>
        <source>游戏列表中已经有名为“%1”的游戏。</source>
        <translation>The game list already has a game named “%1”.</translation>
    </message>
    <message>
        <source>请填写游戏程序的路径。</source>
        <translation>Enter the path of the game&apos;s program.</translation>
    </message>
    <message>
        <source>请填写游戏程序的完整路径。</source>
        <translation>Enter the full path of the game&apos;s program.</translation>
    </message>
    <message>
        <source>找不到游戏程序：%1</source>
        <translation>The game&apos;s program was not found: %1</translation>
    </message>
    <message>
        <source>“%1”不是可以启动的程序。</source>
        <translation>“%1” is not a program that can be started.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>选择脚本</source>
        <translation>Choose script</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Scripts</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmAddScript</name>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmCheckJoys</name>
    <message>
        <source>手柄检测</source>
        <translation>Pad test</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>没有读到手柄：插上手柄后这里会实时显示它的状态。</source>
        <translation>No pad is read: plug one in and its state shows here live.</translation>
    </message>
    <message>
        <source>实时显示程序读到的手柄状态。</source>
        <translation>The pad as Kelvo reads it, live.</translation>
    </message>
    <message>
        <source>没有读到手柄</source>
        <translation>No pad is read</translation>
    </message>
    <message>
        <source>按下的按键</source>
        <translation>Buttons pressed</translation>
    </message>
    <message>
        <source>死区</source>
        <translation>Dead zone</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmDir</name>
    <message>
        <source>脚本加载</source>
        <translation>Load script</translation>
    </message>
    <message>
        <source>选择脚本</source>
        <translation>Choose script</translation>
    </message>
    <message>
        <source>正在使用</source>
        <translation>in use</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmGamsManager</name>
    <message>
        <source>网络游戏</source>
        <translation>Online games</translation>
    </message>
    <message>
        <source>单机游戏</source>
        <translation>Offline games</translation>
    </message>
    <message>
        <source>游戏没有添加。</source>
        <translation>The game was not added.</translation>
    </message>
    <message>
        <source>游戏没有从游戏列表文件中删除。</source>
        <translation>The game was not removed from the game list file.</translation>
    </message>
    <message>
        <source>游戏列表文件无法读取，没有改动。</source>
        <translation>The game list file cannot be read; it was not changed.</translation>
    </message>
    <message>
        <source>我的游戏</source>
        <translation>My games</translation>
    </message>
    <message>
        <source>全部游戏</source>
        <translation>All games</translation>
    </message>
    <message>
        <source>添加游戏</source>
        <translation>Add game</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>还没有游戏。
点击右上角的 + 或在这里单击右键，选择“添加游戏”；
也可以在主窗口点击“检测游戏”，找出本机安装的游戏。</source>
        <translation>No games yet.
Click + at the top right, or right-click here and choose “Add game”;
or click “Find games” in the main window to find the games installed here.</translation>
    </message>
    <message>
        <source>这一类还没有游戏。
点击右上角的 + 添加游戏。</source>
        <translation>No games of this kind yet.
Click + at the top right to add one.</translation>
    </message>
    <message>
        <source>要从游戏列表中删除“%1”吗？</source>
        <translation>Delete “%1” from the game list?</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmInfo</name>
    <message>
        <source>游戏资讯</source>
        <translation>Game news</translation>
    </message>
    <message>
        <source>模拟键鼠</source>
        <translation>Keys &amp; mouse</translation>
    </message>
    <message>
        <source>脚本库</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>模拟360</source>
        <translation>Virtual 360</translation>
    </message>
    <message>
        <source>我的游戏</source>
        <translation>My games</translation>
    </message>
    <message>
        <source>玩家交流</source>
        <translation>Community</translation>
    </message>
    <message>
        <source>功能库</source>
        <translation>Functions</translation>
    </message>
    <message>
        <source>此页面不可用</source>
        <translation>This page is not available</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmJoystick</name>
    <message>
        <source>模拟键鼠</source>
        <translation>Keys &amp; mouse</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>模拟键盘</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>模拟鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>脚本加载</source>
        <translation>Load script</translation>
    </message>
    <message>
        <source>复制设置</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴设置</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除设置</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>开启连击</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>开启震动</source>
        <translation>Rumble</translation>
    </message>
    <message>
        <source>脚本：%1</source>
        <translation>Script: %1</translation>
    </message>
    <message>
        <source>映射已修改，要保存到脚本吗？</source>
        <translation>The mapping has changed. Save it to the script?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don’t save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>脚本没有保存。</source>
        <translation>The script was not saved.</translation>
    </message>
    <message>
        <source>没有使用中的脚本：修改只应用，不保存</source>
        <translation>No script in use: changes apply but are not saved</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmKelvo</name>
    <message>
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>选择手柄型号</source>
        <translation>Choose the controller model</translation>
    </message>
    <message>
        <source>选择脚本</source>
        <translation>Choose script</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>虚拟360</source>
        <translation>Virtual 360</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>手柄检测</source>
        <translation>Pad test</translation>
    </message>
    <message>
        <source>帮助论坛</source>
        <translation>Help forum</translation>
    </message>
    <message>
        <source>网络游戏</source>
        <translation>Online games</translation>
    </message>
    <message>
        <source>单机游戏</source>
        <translation>Offline games</translation>
    </message>
    <message>
        <source>检测游戏</source>
        <translation>Find games</translation>
    </message>
    <message>
        <source>官方网站</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>网上商店</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>找到的游戏没有保存。</source>
        <translation>The games found were not saved.</translation>
    </message>
    <message>
        <source>Kelvoveva第二版V1.0 Beta</source>
        <translation>Kelvoveva 2nd Edition V1.0 Beta</translation>
    </message>
    <message>
        <source>当前使用脚本：</source>
        <translation>Script: </translation>
    </message>
    <message>
        <source>没有检测到手柄！</source>
        <translation>No controller found!</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>还没有游戏，点击“检测游戏”找出本机的游戏</source>
        <translation>No games yet. Click &quot;Find games&quot; to find the games on this computer</translation>
    </message>
    <message>
        <source>设置没有保存。</source>
        <translation>The settings were not saved.</translation>
    </message>
    <message>
        <source>显示主窗口</source>
        <translation>Show main window</translation>
    </message>
    <message>
        <source>找到 %1 个新游戏，已加入游戏列表。</source>
        <translation>New games found and added to the game list: %1.</translation>
    </message>
    <message>
        <source>没有新游戏：本机安装的 %1 个游戏都已在游戏列表中。</source>
        <translation>No new games: the installed games of the list (%1) are all in your game list already.</translation>
    </message>
    <message>
        <source>本机没有安装游戏列表中的游戏。</source>
        <translation>None of the games in the game list is installed on this computer.</translation>
    </message>
    <message>
        <source>游戏列表还不可用，无法检测游戏。请稍后再试。</source>
        <translation>The game list is not available yet, so no games can be found. Try again later.</translation>
    </message>
    <message>
        <source>游戏列表无法更新。</source>
        <translation>The game list could not be updated.</translation>
    </message>
    <message>
        <source>脚本没有载入，仍在使用原来的脚本。</source>
        <translation>The script was not loaded; the script in use stays.</translation>
    </message>
    <message>
        <source>Kelvo（映射已暂停）</source>
        <translation>Kelvo (mapping paused)</translation>
    </message>
    <message>
        <source>功能库</source>
        <translation>Functions</translation>
    </message>
    <message>
        <source>映射已暂停，手柄不产生任何按键</source>
        <translation>Mapping paused: the pad presses no keys</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmKeySet</name>
    <message>
        <source>按下按键</source>
        <translation>Press a key</translation>
    </message>
    <message>
        <source>模拟键盘</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>增加按键</source>
        <translation>Add key</translation>
    </message>
    <message>
        <source>删除按键</source>
        <translation>Delete key</translation>
    </message>
    <message>
        <source>清除按键</source>
        <translation>Clear keys</translation>
    </message>
    <message>
        <source>时间控制</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>自动连击</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>震动</source>
        <translation>Rumble</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmLogin</name>
    <message>
        <source>帐号登陆</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>帐号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>记住密码</source>
        <translation>Remember</translation>
    </message>
    <message>
        <source>自动登陆</source>
        <translation>Auto sign-in</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>帐号没有保存。</source>
        <translation>The account was not saved.</translation>
    </message>
    <message>
        <source>删除这个帐号和它保存的密码</source>
        <translation>Remove this account and its saved password</translation>
    </message>
    <message>
        <source>删除帐号</source>
        <translation>Remove account</translation>
    </message>
    <message>
        <source>帐号文件太大（超过 4 MiB），没有读取。</source>
        <translation>The account file is too large (over 4 MiB) and was not read.</translation>
    </message>
    <message>
        <source>保存的密码无法读取</source>
        <translation>Saved password unreadable</translation>
    </message>
    <message>
        <source>删除帐号“%1”和它保存的密码？</source>
        <translation>Remove the account “%1” and its saved password?</translation>
    </message>
    <message>
        <source>帐号没有删除。</source>
        <translation>The account was not removed.</translation>
    </message>
    <message>
        <source>帐号文件 %1 太大（超过 4 MiB），程序不读取也不改写它。</source>
        <translation>The account file %1 is too large (over 4 MiB); the program neither reads nor rewrites it.</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmMouseSet</name>
    <message>
        <source>模拟鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>自动连击</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>震动</source>
        <translation>Rumble</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>自动连击：按住时一直重复。摇杆移动鼠标要勾选它，鼠标才会一直移动。</source>
        <translation>Repeat: plays on while held; a stick that moves the mouse needs it.</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmSystemSetWindow</name>
    <message>
        <source>系统设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>常规设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>热键设置</source>
        <translation>Hot keys</translation>
    </message>
    <message>
        <source>自动更新</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>更换皮肤</source>
        <translation>Skins</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>开机自动启动Kelvo</source>
        <translation>Start with the system</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>自动：系统语言为中文时用中文，否则用英文。下次启动时生效。</source>
        <translation>Automatic: Chinese when the system language is Chinese, English otherwise. Takes effect at the next start.</translation>
    </message>
    <message>
        <source>最小化设置</source>
        <translation>Minimise to</translation>
    </message>
    <message>
        <source>任务栏</source>
        <translation>Taskbar</translation>
    </message>
    <message>
        <source>托盘</source>
        <translation>Tray</translation>
    </message>
    <message>
        <source>关闭设置</source>
        <translation>Close button</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>游戏脚本</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>前台的游戏自动加载它的脚本</source>
        <translation>Load the script of the game in front</translation>
    </message>
    <message>
        <source>游戏在前台时加载它在游戏库中的脚本，离开时换回原来的脚本</source>
        <translation>While a game is in front, its script from the game list is loaded; when it leaves, the previous script returns</translation>
    </message>
    <message>
        <source>全局热键</source>
        <translation>Global hot keys</translation>
    </message>
    <message>
        <source>你可以通过点击选择要更改的热键</source>
        <translation>Click a hot key to change it</translation>
    </message>
    <message>
        <source>自动更新程序能够找到可用更新并通知你，
请选择自动更新Kelvo方式：</source>
        <translation>Kelvo can look for updates and tell you;
choose how Kelvo updates itself:</translation>
    </message>
    <message>
        <source>有更新时自动安装</source>
        <translation>Install updates automatically</translation>
    </message>
    <message>
        <source>自动下载，更新时询问</source>
        <translation>Download, ask before installing</translation>
    </message>
    <message>
        <source>不自动下载更新，有更新时提示</source>
        <translation>Only tell me about updates</translation>
    </message>
    <message>
        <source>关闭自动更新</source>
        <translation>Never look for updates</translation>
    </message>
    <message>
        <source>手动更新</source>
        <translation>Update now</translation>
    </message>
    <message>
        <source>你可以立即检查更新，升级到最新版本</source>
        <translation>Look for the latest version now</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>重启后生效</source>
        <translation>After restart</translation>
    </message>
    <message>
        <source>开机自动启动没有更改，设置保持原样。</source>
        <translation>Starting with the system was not changed; the settings stay as they were.</translation>
    </message>
</context>
<context>
    <name>kelvo::TfrmVirtualInput</name>
    <message>
        <source>新增文件夹</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>文件夹名：</source>
        <translation>Folder name:</translation>
    </message>
    <message>
        <source>脚本设置</source>
        <translation>Script settings</translation>
    </message>
    <message>
        <source>增加脚本</source>
        <translation>Add script</translation>
    </message>
    <message>
        <source>删除脚本</source>
        <translation>Delete script</translation>
    </message>
    <message>
        <source>反应灵敏度</source>
        <translation>Response</translation>
    </message>
    <message>
        <source>鼠标灵敏度</source>
        <translation>Mouse speed</translation>
    </message>
    <message>
        <source>使用脚本</source>
        <translation>Use script</translation>
    </message>
    <message>
        <source>修改脚本</source>
        <translation>Edit script</translation>
    </message>
    <message>
        <source>默认脚本</source>
        <translation>Default script</translation>
    </message>
    <message>
        <source>新建文件夹</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>有些脚本或文件夹没有删除。</source>
        <translation>Some scripts or folders were not deleted.</translation>
    </message>
    <message>
        <source>文件夹没有建立。</source>
        <translation>The folder was not created.</translation>
    </message>
    <message>
        <source>脚本没有建立。</source>
        <translation>The script was not created.</translation>
    </message>
    <message>
        <source>脚本没有保存。</source>
        <translation>The script was not saved.</translation>
    </message>
    <message>
        <source>游戏库没有改用新的脚本名。</source>
        <translation>The game library still names the old script.</translation>
    </message>
    <message>
        <source>名称不能含有 / \ 或 :，它只能是一个名字，不能是路径。</source>
        <translation>A name cannot contain / \ or :; it must be a name, not a path.</translation>
    </message>
    <message>
        <source>名称不能是 . 或 ..，也不能是 CON、NUL 这类系统保留的名字。</source>
        <translation>A name cannot be . or .., nor a name the system reserves, such as CON or NUL.</translation>
    </message>
    <message>
        <source>名称不能含有 * ? &quot; &lt; &gt; | 或控制字符。</source>
        <translation>A name cannot contain * ? &quot; &lt; &gt; | or control characters.</translation>
    </message>
    <message>
        <source>名称太长了：脚本在脚本文件夹里的路径最多 254 个字符。</source>
        <translation>The name is too long: a script&apos;s path in the script folder has at most 254 characters.</translation>
    </message>
    <message>
        <source>这里已经有同名的脚本或文件夹了。</source>
        <translation>A script or folder of that name is already here.</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除“%1”吗？</source>
        <translation>Delete &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>删除选中的 %1 项吗？</source>
        <translation>Delete the %1 selected items?</translation>
    </message>
    <message>
        <source>文件夹里的脚本会一起删除。</source>
        <translation>The scripts in the folder are deleted with it.</translation>
    </message>
    <message>
        <source>正在使用的脚本“%1”也会删除，手柄将改用默认脚本。</source>
        <translation>The script in use, &quot;%1&quot;, is deleted too; the pad then uses the default script.</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在使用</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>没有改名。</source>
        <translation>The name was not changed.</translation>
    </message>
    <message>
        <source>脚本没有复制。</source>
        <translation>The script was not copied.</translation>
    </message>
</context>
<context>
    <name>kelvo::skin</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
