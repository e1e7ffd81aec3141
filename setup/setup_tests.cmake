# Tests of the install engine and LumoraSetup.exe.
