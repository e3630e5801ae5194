#pragma once

// A virtual Estonian ID card for the virtual readers of vpcd (vsmartcard):
// the card connects from 127.0.0.1 to a reader's port and answers the
// reader's frames (a 2-byte big-endian length, then the payload: 1-byte
// control codes 0 power off, 1 power on, 2 reset, 4 the answer-to-reset;
// anything longer is an APDU) with each card generation's answer-to-reset
// and personal-data files. Closing the socket pulls the card.

#include "core/util/cp1257.h"
#include "shell/common/idcard_reader.h"

#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace zq::test {

// The first reader's port of the private daemon (test.sh); 0 when none runs.
inline int vpcdPort() {
    return qEnvironmentVariableIntValue("ZQ_TEST_VPCD_PORT");
}

inline QByteArray hexBytes(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// The published answers-to-reset, by the generation they stand for.
inline QByteArray atrOf(const char* name) {
    const QString n = QString::fromLatin1(name);
    if (n == QLatin1String("first"))
        return hexBytes("3B 6E 00 FF 45 73 74 45 49 44 20 76 65 72 20 31 2E 30");
    if (n == QLatin1String("first-cold"))
        return hexBytes("3B FE 94 00 FF 80 B1 FA 45 1F 03 45 73 74 45 49 44 20 76 65 72 20 31 2E 30 43");
    if (n == QLatin1String("v3"))
        return hexBytes("3B FE 18 00 00 80 31 FE 45 45 73 74 45 49 44 20 76 65 72 20 31 2E 30 A8");
    if (n == QLatin1String("v35"))
        return hexBytes("3B FA 18 00 00 80 31 FE 45 FE 65 49 44 20 2F 20 50 4B 49 03");
    if (n == QLatin1String("applet"))
        return hexBytes("3B FE 18 00 00 80 31 FE 45 80 31 80 66 40 90 A4 16 2A 00 83 0F 90 00 EF");
    if (n == QLatin1String("idemia"))
        return hexBytes("3B DB 96 00 80 B1 FE 45 1F 83 00 12 23 3F 53 65 49 44 0F 90 00 F1");
    return hexBytes("3B 8F 80 01 80 4F 0C A0 00 00 03 06 03 00 01 00 00 00 00 6A");
}

struct VirtualCardData {
    QByteArray atr;
    // The answer of the applet-version question (00 CA 01 00 03).
    QByteArray appletAnswer = hexBytes("6D 00");
    QString surname = QStringLiteral("MÄNNIK");
    QString firstName = QStringLiteral("JÜRI");
    QString personalCode = QStringLiteral("38001010000");
    // Records longer than this answer 61 xx first (GET RESPONSE).
    int chunkLimit = 1000;
    // The IDEMIA card answers its first file selection and its first read
    // with "not yet" once (6A 82, 69 86) and its second read with 6C xx.
    bool slowIdemia = false;
};

// The card's side of the exchange, without the socket.
class VirtualIdCardLogic {
public:
    explicit VirtualIdCardLogic(VirtualCardData data)
        : m_data(std::move(data)) {}

    QByteArray answer(const QByteArray& apdu) {
        const auto ok = [](const QByteArray& d) -> QByteArray { return d + hexBytes("90 00"); };
        if (apdu.startsWith(hexBytes("00 CA 01 00")))
            return m_data.appletAnswer;
        if (apdu.startsWith(hexBytes("00 C0 00 00")))
            return ok(m_pending);
        if (apdu.startsWith(hexBytes("00 A4"))) {
            m_selected = apdu.mid(5);
            if (m_data.slowIdemia && m_selected == hexBytes("50 01") && !m_selectRetried) {
                m_selectRetried = true;
                return hexBytes("6A 82");
            }
            return hexBytes("90 00");
        }
        if (apdu.startsWith(hexBytes("00 B2")) && apdu.size() >= 3) {
            const QByteArray record = zq::util::encodeCp1257(recordText(quint8(apdu[2])));
            if (record.size() > m_data.chunkLimit) {
                m_pending = record;
                return QByteArray(1, char(0x61)) + char(record.size());
            }
            return ok(record);
        }
        if (apdu.startsWith(hexBytes("00 B0"))) {
            const QByteArray content = idemiaFile().toUtf8();
            if (m_data.slowIdemia && m_selected == hexBytes("50 01")) {
                if (m_readStep++ == 0)
                    return hexBytes("69 86");
                if (quint8(apdu[4]) == 0)
                    return QByteArray(1, char(0x6C)) + char(content.size());
            }
            return ok(content);
        }
        return hexBytes("6D 00");
    }

private:
    QString recordText(int record) const {
        switch (record) {
        case 1:
            return m_data.surname;
        case 2:
            return m_data.firstName;
        case 4:
            return QStringLiteral("M");
        case 5:
            return QStringLiteral("EST");
        case 6:
            return QStringLiteral("01.01.1980");
        case 7:
            return m_data.personalCode + QStringLiteral("    ");
        case 8:
            return QStringLiteral("AB0123456");
        default:
            return QString();
        }
    }
    QString idemiaFile() const {
        const int file = m_selected.size() == 2 && quint8(m_selected[0]) == 0x50 ? quint8(m_selected[1]) : 0;
        switch (file) {
        case 1:
            return m_data.surname;
        case 2:
            return m_data.firstName;
        case 3:
            return QStringLiteral("M");
        case 4:
            return QStringLiteral("EST");
        case 5:
            return QStringLiteral("01 01 1980 EST");
        case 6:
            return m_data.personalCode;
        case 7:
            return QStringLiteral("AC0012345");
        case 8:
            return QStringLiteral("31 12 2030");
        case 9:
            return QStringLiteral("01 01 2025");
        default:
            return QString();
        }
    }
    VirtualCardData m_data;
    QByteArray m_selected, m_pending;
    bool m_selectRetried = false;
    int m_readStep = 0;
};

// Waits until the daemon sees the reader's card present (or absent).
inline bool waitForCardState(const QString& reader, bool present, int timeoutMs = 5000) {
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context) != SCARD_S_SUCCESS)
        return false;
    const QByteArray name = reader.toLocal8Bit();
    QElapsedTimer clock;
    clock.start();
    bool reached = false;
    while (!reached && clock.elapsed() < timeoutMs) {
        SCARD_READERSTATE state{};
        state.szReader = name.constData();
        state.dwCurrentState = SCARD_STATE_UNAWARE;
        if (SCardGetStatusChange(context, 0, &state, 1) == SCARD_S_SUCCESS)
            reached = present ? (state.dwEventState & SCARD_STATE_PRESENT) &&
                                    !(state.dwEventState & SCARD_STATE_MUTE) && state.cbAtr > 0
                              : !(state.dwEventState & SCARD_STATE_PRESENT);
        if (!reached)
            QThread::msleep(50);
    }
    SCardReleaseContext(context);
    return reached;
}

inline const QString kFirstReader = QStringLiteral("Virtual PCD 00 00");
inline const QString kSecondReader = QStringLiteral("Virtual PCD 00 01");

// A card inserted into a reader of the private daemon (0 the first, 1 the
// second); pulled when destroyed (or by pull()). Both wait until the daemon
// has seen the change, so that one test's card never meets the next test.
class VirtualIdCard {
public:
    VirtualIdCard(int readerIndex, VirtualCardData data)
        : m_logic(data)
        , m_atr(data.atr)
        , m_reader(readerIndex == 0 ? kFirstReader : kSecondReader) {
        waitForCardState(m_reader, false);
        const int port = vpcdPort() + readerIndex;
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(quint16(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        if (m_connected) {
            m_thread = std::thread([this] { serve(); });
            m_connected = waitForCardState(m_reader, true);
        }
    }
    ~VirtualIdCard() { pull(); }
    VirtualIdCard(const VirtualIdCard&) = delete;
    VirtualIdCard& operator=(const VirtualIdCard&) = delete;

    bool connected() const { return m_connected; }
    void pull() {
        if (m_socket >= 0) {
            ::shutdown(m_socket, SHUT_RDWR);
            if (m_thread.joinable())
                m_thread.join();
            ::close(m_socket);
            m_socket = -1;
            waitForCardState(m_reader, false);
        }
    }

private:
    bool readAll(char* to, size_t n) {
        while (n > 0) {
            const ssize_t got = ::recv(m_socket, to, n, 0);
            if (got <= 0)
                return false;
            to += got;
            n -= size_t(got);
        }
        return true;
    }
    bool send(const QByteArray& payload) {
        QByteArray frame(2, 0);
        frame[0] = char((payload.size() >> 8) & 0xFF);
        frame[1] = char(payload.size() & 0xFF);
        frame += payload;
        return ::send(m_socket, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) == frame.size();
    }
    void serve() {
        for (;;) {
            unsigned char header[2];
            if (!readAll(reinterpret_cast<char*>(header), 2))
                return;
            QByteArray payload((header[0] << 8) | header[1], 0);
            if (!payload.isEmpty() && !readAll(payload.data(), size_t(payload.size())))
                return;
            if (payload.size() == 1) {
                if (payload[0] == 4 && !send(m_atr))
                    return;
                continue; // power off, power on, reset: no answer
            }
            if (!send(m_logic.answer(payload)))
                return;
        }
    }

    VirtualIdCardLogic m_logic;
    QByteArray m_atr;
    QString m_reader;
    int m_socket = -1;
    bool m_connected = false;
    std::thread m_thread;
};

} // namespace zq::test
