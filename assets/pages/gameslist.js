{"Games":[
{"gamename":"\u82f1\u96c4\u8054\u76df","exe":"Game\/League of Legends.exe","image":"","register":"League of Legends","hint":"","script":"","gametype":0},
{"gamename":"\u5730\u4e0b\u57ce\u4e0e\u52c7\u58eb","exe":"start\/DNF.exe","image":"","register":"\u5730\u4e0b\u57ce\u4e0e\u52c7\u58eb","hint":"","script":"","gametype":0},
{"gamename":"\u706b\u7ebf\u7a7f\u8d8a","exe":"crossfire.exe","image":"","register":"\u7a7f\u8d8a\u706b\u7ebf","hint":"","script":"","gametype":0},
{"gamename":"Dota 2","exe":"game\/bin\/win64\/dota2.exe","image":"","register":"Dota 2","hint":"","script":"","gametype":0},
{"gamename":"Counter-Strike 2","exe":"game\/bin\/win64\/cs2.exe","image":"","register":"Counter-Strike","hint":"","script":"","gametype":0},
{"gamename":"Grand Theft Auto V","exe":"GTA5.exe","image":"","register":"Grand Theft Auto V","hint":"","script":"","gametype":1},
{"gamename":"Euro Truck Simulator 2","exe":"bin\/win_x64\/eurotrucks2.exe","image":"","register":"Euro Truck Simulator 2","hint":"","script":"","gametype":1},
{"gamename":"Stardew Valley","exe":"Stardew Valley.exe","image":"","register":"Stardew Valley","hint":"","script":"","gametype":1}
]}
