#pragma once

#include "posting/docdesc/docdescset.h"

#include <QDate>
#include <QString>

namespace zq::db {
class DataSet;
}

namespace zq::stockdocs {

// Whether the document currency can still be used on the date: the kroon
// is not from 2011-01-01 on.
bool IsValuutaKehtiv(const QString& valKood, const QDate& date);

// The checks a stock document passes before it is confirmed that use its
// type's description (the mandatory entries are the engine's
// CheckKohustuslikud): one main output of a production document, usable
// currencies and a whole cash payment. The
// refusal's text, empty when the document passes. The rows are left on
// their first row when they were walked.
struct TLDokConfirmRefusal {
    QString text;
    bool isEmpty() const { return text.isEmpty(); }
};
TLDokConfirmRefusal CheckLDokBeforeConfirm(posting::LDokFullDesc& description, zq::db::DataSet& head,
                                           zq::db::DataSet& rows);

} // namespace zq::stockdocs
