// The firewall fake's COM objects: a firewall manager whose current profile
// holds an authorised-applications list kept in the record file, and a
// free-standing authorised application.
#pragma once

#include <windows.h>
#include <netfw.h>

// New objects with one reference, owned by the caller.
INetFwMgr* NewFakeFirewallManager();
INetFwAuthorizedApplication* NewFakeAuthorizedApplication();
