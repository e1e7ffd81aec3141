// Defaults of the report server address (build settings).
#pragma once

const char* DefaultReportHost();
const char* DefaultReportPort();
