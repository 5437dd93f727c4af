#pragma once

#include "requests/DialUpManager.h"
#include "requests/FtpClient.h"
#include "requests/RequestFileImporter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

class Clock;
class IdSource;
class KxSQL;
class TProgressForm;
struct WorkstationSettings;

// What the link works with besides its database and settings; what is left empty is the
// program's standard.
struct OrvantaServices {
    std::unique_ptr<FtpClient> ftp;        // standard: libcurl
    std::unique_ptr<DialUpManager> dialUp; // standard: the workstation's phone book, always online
    const Clock *clock = nullptr;          // standard: the process's clock
    // Opens the requests dialog at the end of a receive that listed files; empty: none.
    std::function<void()> openRequests;
};

// The program's link to the online booking-request service Orvanta. A send uploads the vacancy
// file it wrote; a receive fetches the request files, imports each as a booking request and
// deletes the stored ones on the server. Each transfer may dial a dial-up connection first and
// hangs it up at its end; its progress and failures are lines of the progress window's log, never
// message boxes. Settings are read when they are needed, so a change in the settings frame counts
// at once.
//
// The server names the files a receive fetches: a name that could leave the transfer folder or
// put a command on the FTP line is refused, and only files stored as requests are deleted.
class Orvanta {
public:
    // Runs on the program's main SQL component; draws request ids from the ids given.
    Orvanta(KxSQL &sql, IdSource &ids, const WorkstationSettings &settings, OrvantaServices services = {});
    ~Orvanta();
    Orvanta(const Orvanta &) = delete;
    Orvanta &operator=(const Orvanta &) = delete;

    // The process's link, made on the first call on the component that setInstanceConnection()
    // named, with NetControl's ids, the workstation's settings and the requests dialog that
    // setInstanceRequestsDialog() named; it lives until the process ends.
    static Orvanta &getInstance();
    static void setInstanceConnection(KxSQL *mainSql);
    static void setInstanceRequestsDialog(std::function<void()> openRequests);

    // Appends a row to the progress window's log.
    void log(const QString &text);
    TProgressForm &progressWindow() const { return *m_progressWindow; }

    // Writes the vacancy file of the window (Unix seconds of the local calendar, start and end at
    // 00:00) as VAKANZENNAME into VAKANZENPATH_LOCAL, or into the program's tmp folder when that
    // is empty, and logs whether the file is there. Without a file name it shows an error and
    // writes nothing. Throws FileError when the file cannot be written; an older file stays.
    void createVacancyFile(int64_t windowStart, int64_t windowEnd);

    // Imports one downloaded request file as a row of the booking-requests table.
    RequestImport importRequestFile(const QString &fileName);

    // Upload the vacancy file, or fetch the request files. While a transfer runs, either only
    // raises its progress window.
    void sendVacancies();
    void receiveRequests();
    bool transferRunning() const { return m_transferRunning; }

    // Ends a send or a receive: the log stays up until "OK" unless CLOSEREQUESTWINDOW is on, then
    // the requests dialog opens when the receive listed files (count > 0).
    void transferFinished(int count);

    // Open the FTP exchange of a send or a receive.
    void connectForSend();
    void connectForReceive();

    // The dial-up timer's tick (every second while dialing) and the dial-up manager's events.
    void onRasTimer();
    void onSendRasConnected();
    void onSendRasDisconnected();
    void onReceiveRasConnected();
    void onReceiveRasDisconnected();
    bool rasTimerActive() const { return m_rasTimer.isActive(); }

    // The FTP client's notices during a send and a receive.
    void onSendRequestDone(FtpRequest kind, int error);
    void onReceiveRequestDone(FtpRequest kind, int error);

private:
    struct Fetched;

    bool startTransfer(const QString &caption);
    void setBar(int position);
    const Clock &clock() const;
    bool dialsUp() const;
    void dial(void (Orvanta::*connected)(), void (Orvanta::*disconnected)(), void (Orvanta::*direct)());
    void openExchange(void (Orvanta::*notice)(FtpRequest, int));
    void endExchange(int count);
    void receiveListedFiles();
    bool fetch(const QByteArray &line, const QString &localName);
    void importFetched(const Fetched &file);
    QString vacancyFolder() const;
    QByteArray remoteVacancyFile() const;
    QByteArray listingPattern() const;
    static QString listingFile();

    KxSQL &m_sql;
    IdSource &m_ids;
    const WorkstationSettings &m_settings;
    const Clock *m_clock;
    std::unique_ptr<FtpClient> m_ftp;
    std::unique_ptr<TProgressForm> m_progressWindow;
    std::unique_ptr<DialUpManager> m_dialUp;
    QTimer m_rasTimer;
    std::function<void()> m_openRequests;
    int m_entryIndex = -1;
    int m_receivedCount = 0;
    int m_listedCount = 0;
    int64_t m_dialStartTime = 0;
    int m_lastGetError = 0;
    bool m_transferRunning = false;
};
