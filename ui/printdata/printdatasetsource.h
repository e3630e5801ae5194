#pragma once

#include "ui/report/datasetsource.h"

namespace zq::printdata {

// A print-data dataset as a form's source. A dataset the module left closed
// (a payer that is the partner itself, a document without contract) has
// every field and no rows: the form prints its fields empty, and a band
// over it prints nothing, rather than the form failing or the band opening
// what the module chose not to open.
class PrintDataSetSource : public zq::report::DataSetSource {
public:
    using DataSetSource::DataSetSource;

    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;
    QString displayText(const QString& field) const override;
    int recordCountHint() const override;

private:
    bool closed() const;
};

} // namespace zq::printdata
