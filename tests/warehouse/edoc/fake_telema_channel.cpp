/*
 * Plays the client module in memory: a channel answers method calls with result objects, and a
 * result hands out its documents by index. The channels and results share one mailbox, which
 * supplies the documents and forced statuses and records calls, sent texts and written properties.
 * A status above 0 means success throughout. Names outside the supported set raise an
 * unknown-member error, so a misspelt or new call shows up at once.
 */
#include "tests/warehouse/edoc/fake_telema_channel.h"

#include <memory>

namespace zq::test {

using zq::util::AutomationObjectPtr;
using zq::util::EAutomationError;
using zq::util::IAutomationObject;
using zq::util::AutomationCode::UnknownMember;

namespace {

// Returns the error rather than raising it, so callers write "throw unknown(name)" and need no
// return value after it.
EAutomationError unknown(const QString& name) {
    return EAutomationError(UnknownMember, QStringLiteral("Unknown name: ") + name);
}

// Holds its own copy of the document, so later changes to the mailbox do not reach one already
// handed out. It has properties only: no methods, and no writing.
class FakeDocument : public IAutomationObject {
public:
    explicit FakeDocument(TFakeTelemaDoc doc)
        : m_doc(std::move(doc)) {}
    QVariant Invoke(const QString& method, const QVariantList&) override { throw unknown(method); }
    QVariant getProperty(const QString& name) override {
        if (name == QLatin1String("DocTType"))
            return m_doc.type;
        if (name == QLatin1String("DocTID"))
            return m_doc.tid;
        if (name == QLatin1String("DocFileName"))
            return m_doc.fileName;
        if (name == QLatin1String("DocFileContentText"))
            return m_doc.xml;
        throw unknown(name);
    }
    void SetProperty(const QString& name, const QVariant&) override { throw unknown(name); }

private:
    TFakeTelemaDoc m_doc;
};

// The status and documents are fixed at creation, but the error details are read from the mailbox
// when asked for, so they follow later changes there.
class FakeResult : public IAutomationObject {
public:
    FakeResult(int status, QList<TFakeTelemaDoc> docs = {})
        : m_status(status)
        , m_docs(std::move(docs)) {}
    QVariant Invoke(const QString& method, const QVariantList& args) override {
        if (method != QLatin1String("GetDocument"))
            throw unknown(method);
        // Indexes run from 0, and a call without an argument counts as 0. An index outside the
        // list gives an empty QVariant, not an error.
        const int i = args.value(0).toInt();
        if (i < 0 || i >= m_docs.size())
            return QVariant();
        return zq::util::automationObjectToVariant(std::make_shared<FakeDocument>(m_docs.at(i)));
    }
    QVariant getProperty(const QString& name) override {
        TFakeTelemaMailbox& box = fakeTelemaMailbox();
        if (name == QLatin1String("ResultStatus"))
            return m_status;
        // A status of 0, as for an empty mailbox, also takes this value from the mailbox, where it
        // is 0 unless the test sets it.
        if (name == QLatin1String("ErrorCode"))
            return m_status > 0 ? 0 : box.errorCode;
        if (name == QLatin1String("ErrorMessage"))
            return m_status > 0 ? QString() : box.errorMessage;
        if (name == QLatin1String("DocumentCount"))
            return int(m_docs.size());
        if (name == QLatin1String("DocumentRejected"))
            return m_status > 0 ? false : box.documentRejected;
        throw unknown(name);
    }
    void SetProperty(const QString& name, const QVariant&) override { throw unknown(name); }

private:
    int m_status;
    QList<TFakeTelemaDoc> m_docs;
};

class FakeChannel : public IAutomationObject {
public:
    QVariant Invoke(const QString& method, const QVariantList& args) override {
        TFakeTelemaMailbox& box = fakeTelemaMailbox();
        // Recorded before the name is checked, so an unknown method is listed too. With the
        // certificate bytes "CERT" the entry reads "InitializeCB:CERT".
        box.calls << method + u':' + args.value(0).toString();
        auto result = [](int status, QList<TFakeTelemaDoc> docs = {}) {
            return zq::util::automationObjectToVariant(std::make_shared<FakeResult>(status, std::move(docs)));
        };
        if (method == QLatin1String("InitializeCB")) {
            box.initArgs = args;
            const QByteArray cert = args.value(0).toByteArray();
            // Needs a certificate that is not empty and, when the mailbox names a password, the
            // same text as the fifth argument. A refused repeat clears an earlier success.
            m_initialized = !cert.isEmpty() && (box.acceptedPassword.isEmpty() ||
                                                args.value(4).toString() == box.acceptedPassword);
            return m_initialized ? 0 : -1;
        }
        if (method == QLatin1String("GetDocuments")) {
            // Any forced status returns no documents, even when the mailbox holds some.
            if (box.getDocumentsStatus != 0)
                return result(box.getDocumentsStatus);
            return result(box.docs.isEmpty() ? 0 : 1, box.docs);
        }
        // Marking or rejecting does not take the document out of the mailbox; the next
        // GetDocuments returns it again.
        if (method == QLatin1String("MarkDocumentReceived"))
            return result(box.markStatus != 0 ? box.markStatus : 1);
        if (method == QLatin1String("RejectDocument"))
            return result(box.rejectStatus != 0 ? box.rejectStatus : 1);
        if (method == QLatin1String("SendDocumentT")) {
            // Both lists grow on each call, even when a failure is forced, so equal indexes belong
            // to the same call.
            box.sent << args.value(0).toString();
            box.sentSecond << args.value(1).toString();
            return result(box.sendStatus != 0 ? box.sendStatus : 1);
        }
        throw unknown(method);
    }
    QVariant getProperty(const QString& name) override {
        if (name == QLatin1String("IsInitialized"))
            return m_initialized;
        // Before the first InitializeCB this already gives the refusal text, since only the flag
        // is looked at.
        if (name == QLatin1String("InitializationErrors"))
            return m_initialized ? QString() : QStringLiteral("Certificate or password refused");
        throw unknown(name);
    }
    void SetProperty(const QString& name, const QVariant& value) override {
        // These can be written but not read back through the channel; a test finds them in the
        // mailbox, where the last value written stays.
        static const QStringList writable{QStringLiteral("SmtpHost"), QStringLiteral("SmtpPort"),
                                          QStringLiteral("SmtpFromAddress"),
                                          QStringLiteral("SmtpDocRejectAddress")};
        if (!writable.contains(name))
            throw unknown(name);
        fakeTelemaMailbox().properties.insert(name, value);
    }

private:
    bool m_initialized = false;
};

} // namespace

TFakeTelemaMailbox& fakeTelemaMailbox() {
    // One mailbox outlives the single tests, so a fixture must assign a fresh one at set-up, as
    // TelemaTest does.
    static TFakeTelemaMailbox box;
    return box;
}

// Each channel starts uninitialized, while the mailbox behind it is shared.
AutomationObjectPtr makeFakeTelemaChannel() {
    return std::make_shared<FakeChannel>();
}

} // namespace zq::test
