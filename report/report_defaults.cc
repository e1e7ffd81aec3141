#include "report_defaults.h"

const char* DefaultReportHost() { return LUMORA_REPORT_HOST; }
const char* DefaultReportPort() { return LUMORA_REPORT_PORT; }
