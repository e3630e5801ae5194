#pragma once

#include "posting/echannels_operators/te_jsonmap.h"

// The JSON records of the Billberry operator's REST interface, each with its
// members in the operator's order; every record is required.
namespace zq::echannels {

// One invoice as the operator describes it.
class TbbInvoiceListItem : public TE_JsonMap {
public:
    TbbInvoiceListItem()
        : TE_JsonMap(true) {
        MapInt(QStringLiteral("id"), id, true);
        MapString(QStringLiteral("type"), type, true);
        MapString(QStringLiteral("senderRegistryCode"), senderRegistryCode, true);
        MapString(QStringLiteral("senderName"), senderName, true);
        MapString(QStringLiteral("receiverRegistryCode"), receiverRegistryCode, true);
        MapString(QStringLiteral("receiverName"), receiverName, true);
        MapString(QStringLiteral("number"), number, true);
        MapString(QStringLiteral("date"), date, true);
        MapString(QStringLiteral("dueDate"), dueDate, true);
        MapString(QStringLiteral("receivedAt"), receivedAt, false);
        MapInt(QStringLiteral("pdfSize"), pdfSize, true);
    }

    int id = 0;
    QString type;
    QString senderRegistryCode;
    QString senderName;
    QString receiverRegistryCode;
    QString receiverName;
    QString number;
    QString date;
    QString dueDate;
    QString receivedAt;
    int pdfSize = 0;
};

// The switches of an organization at the operator.
class TbbOrganizationBaseItem : public TE_JsonMap {
public:
    TbbOrganizationBaseItem()
        : TE_JsonMap(true) {
        MapBool(QStringLiteral("receivingEnabled"), receivingEnabled, true);
        MapBool(QStringLiteral("sendingEnabled"), sendingEnabled, true);
    }

    bool receivingEnabled = false;
    bool sendingEnabled = false;
};

// An organization registered under the partner account.
class TbbOrganizationListItem : public TbbOrganizationBaseItem {
public:
    TbbOrganizationListItem() {
        MapString(QStringLiteral("createdAt"), createdAt, true);
        MapString(QStringLiteral("registryCode"), registryCode, true);
        MapString(QStringLiteral("receivingOperator"), receivingOperator, false);
        MapString(QStringLiteral("deletedAt"), deletedAt, false);
    }

    QString createdAt;
    QString registryCode;
    QString receivingOperator;
    QString deletedAt;
};

using TbbInvoiceList = TE_JsonMappedRootSelfContainedList<TbbInvoiceListItem>;
using TbbOrganizationList = TE_JsonMappedRootSelfContainedList<TbbOrganizationListItem>;

} // namespace zq::echannels
