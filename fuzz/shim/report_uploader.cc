// The report client without its uploader: bodies are built, never posted.
#include "qen_log_socket.h"

class CQenLogSocket::Worker {};

void CQenLogSocket::CurlCleanup::operator()(CURL*) const {}

CQenLogSocket::CQenLogSocket() = default;
CQenLogSocket::~CQenLogSocket() = default;
void CQenLogSocket::SetHost(const std::string&) {}
void CQenLogSocket::SetPort(const std::string&) {}
void CQenLogSocket::SetQuery(const std::string&, const std::string&) {}
bool CQenLogSocket::Enqueue(int64_t, const std::string&, int) { return true; }
