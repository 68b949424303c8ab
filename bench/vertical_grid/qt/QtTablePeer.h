#pragma once
// The Qt cases of the vertical grid's benchmark, registered only in the
// process that runs them.

void RegisterQtTablePeer();
