#pragma once

#define IDR_TEST_PAYLOAD 132
#define IDR_TEST_EMPTY 133
