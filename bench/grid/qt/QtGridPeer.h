#pragma once
// The Qt cases of the grid's benchmark, registered only in the process that
// runs them.

void RegisterQtGridPeer();
