// Ids of the resources the programs embed, shared by the resource scripts and
// the code that finds them. Plain macros: the resource compiler reads this too.
#ifndef LUMORA_RESOURCES_RESOURCE_IDS_H_
#define LUMORA_RESOURCES_RESOURCE_IDS_H_

// QenUninstall: its skin archive, type "KVSkinZip".
#define IDR_UNINSTALL_SKIN_ZIP 129

// LumoraSetup: the payload archive, type "Active7z".
#define IDR_PAYLOAD 132
// LumoraSetup: its skin archive, type "SkinZip".
#define IDR_SETUP_SKIN_ZIP 133
// LumoraSetup: the English licence (UTF-8), type "License_en".
#define IDR_LICENSE_EN 134
// LumoraSetup: the Chinese licence (UTF-16LE with a byte-order mark), type "License".
#define IDR_LICENSE_ZH 135

#endif  // LUMORA_RESOURCES_RESOURCE_IDS_H_
