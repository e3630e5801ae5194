#pragma once

// The EDI operator's client module as the tests install it: every member and
// result the program calls, over a mailbox the test fills and reads back.
#include "core/util/automation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace zq::test {

struct TFakeTelemaDoc {
    QString tid;
    QString type;
    QString fileName;
    QString xml;
};

struct TFakeTelemaMailbox {
    QList<TFakeTelemaDoc> docs;
    // The account the module accepts: empty accepts any.
    QString acceptedPassword;
    // Forced results: 0 keeps the normal answer.
    int getDocumentsStatus = 0;
    int markStatus = 0;
    int rejectStatus = 0;
    int sendStatus = 0;
    bool documentRejected = false; // of a failed result
    int errorCode = 0;
    QString errorMessage;
    // What the program did: members called with their first argument, the
    // arguments of InitializeCB and the properties written.
    QStringList calls;
    QVariantList initArgs;
    QVariantMap properties;
    // The XML texts SendDocumentT was given, with its second argument.
    QStringList sent;
    QStringList sentSecond;
};

TFakeTelemaMailbox& fakeTelemaMailbox();
zq::util::AutomationObjectPtr makeFakeTelemaChannel();

} // namespace zq::test
