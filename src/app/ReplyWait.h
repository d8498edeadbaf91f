#pragma once

#include <QByteArray>

class QNetworkReply;

// Runs a started request to completion on a local event loop (user input stays queued).
// True with the reply's body when it finished within the timeout without a network error
// or an HTTP error status; a reply still running at the timeout is aborted.
bool WaitForReplyBody(QNetworkReply* reply, int timeoutMs, QByteArray& body);
