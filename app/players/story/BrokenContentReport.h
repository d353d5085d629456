#pragma once
// A content that cannot be played: the log names the reporter, the current content and what is
// wrong, the busy overlay goes and the child sees the error dialog. Shared by the scene loaders
// and the players they start, so it sits below both.
#include <string>

void ReportBrokenContent(const std::string& reporter, const std::string& what);
