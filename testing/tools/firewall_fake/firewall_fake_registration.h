// Registers firewall_fake.dll (beside the calling program) as the in-process
// server of CLSID_NetFwMgr and CLSID_NetFwAuthorizedApplication, in the
// 32-bit registry view. Only inside a test prefix (testing/wine/run.sh sets
// LUMORA_WINE_PREFIX_IN_USE); anywhere else it changes nothing and fails.
// The registration replaces Wine's own for the rest of that prefix's life, so
// a test that registers runs in its own prefix.
#pragma once

bool RegisterFirewallFake();
