#pragma once

#include "app/ByteOrder.h"

#include <QString>
#include <map>

class IniFile;

// The main window's place on the screen; state 0 normal, 1 minimised, 2 maximised.
struct WindowGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int state = 0;

    bool operator==(const WindowGeometry &) const = default;
};

// Which lines the occupancy chart's booking hint shows, by the line's caption (config.ini
// section INFO). A caption asked for that is not there yet is added switched off.
class BookingHintItems {
public:
    bool shown(const QString &caption);
    void set(const QString &caption, bool shown) { m_items[caption] = shown; }
    const std::map<QString, bool, ByteOrderLess> &items() const { return m_items; }

    bool operator==(const BookingHintItems &) const = default;

private:
    std::map<QString, bool, ByteOrderLess> m_items;
};

// Every setting of this workstation's config.ini; the member initialisers are the values a
// missing key gives. Passwords are held in plain text here and stored enciphered.
struct WorkstationSettings {
    // SETTINGS
    int formStyle = 0;   // FORMSTYLE: 0 automatic, 1 full, 2 compact dialog host
    int bookingType = 0; // BOOKINGTYPE: the chart's input mode at start; saved from the chart
    int appGroup = 0;    // APPGROUP: sort group the chart shows
    int scrollSpeed = 0; // SCROLLSPEED: milliseconds between two scroll steps
    qint16 bplanHeight = 1;
    qint16 bplanTheme = 0;
    bool reservationAutomatic = false;
    bool showReservations = false;
    int daysToHold = 0;
    bool askBefore = false;
    bool askCustomer = false;
    bool askRentObject = false;
    bool askOwner = false;
    bool askPriceClass = false;
    bool askService = false;
    bool askEnvironment = false;
    bool askMoveBooking = false;
    bool askResizeBooking = false;
    bool showInformation = false;
    bool showHolidays = false;
    bool bplanSpeedUp = false;
    bool openBookingDirect = false;
    QString picturePath = QStringLiteral("./Bilder/");
    bool exactSearch = true;
    bool useExtendetArriveSearch = true;
    bool askBackup = false;

    // ORVANTA
    bool orvantaUseProxy = false;
    bool orvantaUseAnonym = false;
    bool orvantaHideVakanzenWindow = false;
    bool orvantaHideEnquiriesWindow = false;
    bool orvantaUseAnfragen = false;
    bool orvantaCloseRequestWindow = false;
    int orvantaDaysToSync = 0;
    QString orvantaHost;
    QString orvantaPort;
    QString orvantaProxy;
    QString orvantaProxyPort;
    QString orvantaUserId;
    QString orvantaUserPass;
    QString orvantaVakanzenPath;
    QString orvantaVakanzenName;
    QString orvantaAnfragenPath;
    QString orvantaAnfragenName;
    QString orvantaVakanzenPathLocal;

    // RAS
    bool rasUseRas = true;
    QString rasConnection;
    QString rasUserId;
    QString rasUserPass;
    QString rasDomain;

    // PRINT
    bool printOooOverwrite = false;
    QString printOooHost;
    QString printOooPort;

    // MAINFORM: the position defaults to where the main window stands when the settings load.
    WindowGeometry mainForm;
    bool mainFormHideInfo = true;
    bool mainFormCloseQuestion = true;

    // INFO
    BookingHintItems bookingHintItems;

    // Reads every setting; missing keys and unreadable integers give the defaults above. Hint
    // lines already known stay, the file's are added or updated.
    void load(const IniFile &config, const WindowGeometry &mainWindowNow);
    // Writes every setting, BOOKINGTYPE as the chart's current mode. Throws FileError when the
    // file refuses a write.
    void save(IniFile &config, int chartBookingType) const;

    bool operator==(const WorkstationSettings &) const = default;
};
