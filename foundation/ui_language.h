// Chinese or English user interface.
#pragma once

// False when the user's default UI language is Chinese (Taiwan, PRC, Hong Kong
// SAR or Singapore); true for every other language.
bool IsEnglishUi();
