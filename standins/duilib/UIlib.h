// The UI kit: skinned windows whose controls are drawn by the kit.
#pragma once

#include "ui_builder.h"
#include "ui_button.h"
#include "ui_container.h"
#include "ui_control.h"
#include "ui_edit.h"
#include "ui_label.h"
#include "ui_manager.h"
#include "ui_option.h"
#include "ui_progress.h"
#include "ui_richedit.h"
#include "ui_string.h"
#include "ui_window.h"
