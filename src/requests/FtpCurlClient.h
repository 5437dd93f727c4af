#pragma once

#include "requests/FtpClient.h"

#include <memory>

struct CurlLibrary;
class QFile;
class QObject;
class QThread;

// The FTP client over libcurl. Each request runs on a worker thread while the GUI thread's event
// loop goes on; its notice is given in the GUI thread. One connection serves a session from
// ConnectAsync to Quit. Log-in travels as options, never in a URL; remote names are
// percent-encoded whole and sent without changing folder, so every byte of a name reaches the
// server as part of one argument and none of them can change the command.
class FtpCurlClient final : public FtpClient {
public:
    FtpCurlClient();
    ~FtpCurlClient() override;
    FtpCurlClient(const FtpCurlClient &) = delete;
    FtpCurlClient &operator=(const FtpCurlClient &) = delete;

    void ConnectAsync() override;
    void Put() override;
    void Get() override;
    void Ls() override;
    void Dele() override;
    void Quit() override;

    struct Job;
    struct Outcome {
        int error = 0;
        QString message;
    };

private:
    Job job(int kind) const;
    void runAsync(FtpRequest kind, const Job &job);
    void runWaiting(FtpRequest kind, const Job &job);
    Outcome perform(const Job &job);
    Outcome performOnServer(const Job &job, QFile *file);
    void report(FtpRequest kind, const Outcome &outcome);

    // Null where libcurl is missing: every request then fails as without a connection.
    const CurlLibrary *m_library;
    void *m_curl;
    QThread *m_pending = nullptr;
    std::unique_ptr<QObject> m_context;
};
