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
        <source>打开: sudo modprobe uinput &amp;&amp; sudo udevadm trigger</source>
        <translation>Open it: sudo modprobe uinput &amp;&amp; sudo udevadm trigger</translation>
    </message>
    <message>
        <source>打开: sudo cp assets/linux/*.rules /etc/udev/rules.d/ &amp;&amp; sudo modprobe uinput &amp;&amp; sudo udevadm trigger</source>
        <translation>Open it: sudo cp assets/linux/*.rules /etc/udev/rules.d/ &amp;&amp; sudo modprobe uinput &amp;&amp; sudo udevadm trigger</translation>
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
    <name>TGameStarter</name>
    <message>
        <source>游戏没有启动。</source>
        <translation>The game did not start.</translation>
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
    <name>kelvo::TWebPage</name>
    <message>
        <source>在浏览器中打开：</source>
        <translation>Open in your browser: </translation>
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
        <source>游戏名称不能为空</source>
        <translation>The game name must not be empty</translation>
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
        <source>功能中心</source>
        <translation>Functions</translation>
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
        <source>功能说明</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>热键</source>
        <translation>Hot key</translation>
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
