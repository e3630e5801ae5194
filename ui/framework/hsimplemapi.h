#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace zq::ui {

// The text of a mail-client failure: "MAPI Error: " and the name of the
// result code (2 FAILURE ... 26 NOT_SUPPORTED), any other code as digits.
QString mapiErrorText(int code);

// Hands one e-mail message to the desktop's mail program through
// `xdg-email`, which opens the mail program's compose window; the user
// sends it from there.
//
// The four lists are sorted and hold each line once: recipients, copies and
// blind copies as "address=name", attachments as "path=name to show".
// `xdg-email` takes addresses only, so display names and `AddressType` do
// not reach it; it has no way to show an attachment under another name
// either, so every attachment is copied into a folder of this component's
// own, under the name to show (its base name made safe for a file name), and
// that copy is attached. The copies live as long as the component: the mail
// program may read them after `xdg-email` has returned.
//
// The program is started with its arguments as a list, never through a
// shell. Addresses travel inside one "mailto:" argument (percent-encoded),
// texts and paths only as the values of their options, so no value can be
// taken for an option.
class THSimpleMapi {
public:
    THSimpleMapi();
    ~THSimpleMapi();
    THSimpleMapi(const THSimpleMapi&) = delete;
    THSimpleMapi& operator=(const THSimpleMapi&) = delete;

    bool ShowDialog = true;
    bool LogonUI = true;
    bool NewSession = true;
    QString AddressType = QStringLiteral("SMTP");
    QString Subject;
    QString Body;
    QString OriginatorName;
    QString OriginatorAddress;
    // The program that opens the composer: "xdg-email", found on PATH.
    QString MailProgram = QStringLiteral("xdg-email");
    // How long Send waits for the program to end. A program still running
    // then has its composer open: that counts as handed over.
    int WaitMs = 30000;

    void AddRecipient(const QString& address, const QString& name);
    void AddCC(const QString& address, const QString& name);
    void AddBCC(const QString& address, const QString& name);
    void AddAttachment(const QString& path, const QString& name);
    void ClearRecipients() { m_recipients.clear(); }
    void ClearCC() { m_cc.clear(); }
    void ClearBCC() { m_bcc.clear(); }
    void ClearAttachments() { m_attachments.clear(); }
    void Clear();

    const QStringList& Recipients() const { return m_recipients; }
    const QStringList& CC() const { return m_cc; }
    const QStringList& BCC() const { return m_bcc; }
    const QStringList& Attachments() const { return m_attachments; }

    // True when the message was handed to the mail program. `xdg-email`
    // cannot tell a cancelled composer, so false never comes from it; any
    // failure raises EZQError with mapiErrorText (the program missing or not
    // startable: NOT_SUPPORTED; an attachment missing: ATTACHMENT_NOT_FOUND).
    bool Send();

    // The arguments Send gives the program, the attachments as staged.
    QStringList buildArguments(const QStringList& stagedAttachments) const;

private:
    static void addLine(QStringList& list, const QString& key, const QString& value);
    QStringList stageAttachments();
    static int resultOfExit(int exitCode);

    QStringList m_recipients, m_cc, m_bcc, m_attachments;
    std::unique_ptr<QTemporaryDir> m_stage;
    int m_sends = 0;
};

} // namespace zq::ui
