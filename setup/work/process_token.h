// What the process's token says of its elevation.
#pragma once

// Whether this process runs elevated (Vista and later). Windows XP has no
// elevation to ask about: false there.
bool ProcessIsElevated();

// Whether this process runs elevated while the desktop does not (Windows
// from Vista on with its administrator's consent asked: the "full" of a
// split token). Windows then passes it no file dragged from Explorer; a
// file dropped on the program's icon still arrives. False on XP.
bool ElevatedAboveTheDesktop();
