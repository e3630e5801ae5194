#pragma once

#include "warehouse/orders/dokrunaken.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace zq::bench {

// The window of a measured document run: it keeps the error that stops the
// run; nothing is shown for confirmation, the documents are confirmed at
// once.
class BenchRunAken final : public zq::orders::TDokRunAken {
public:
    bool RunError(const QString& message) override {
        error = message;
        return false;
    }
    bool RunAskStop() override { return false; }
    void RunShowForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>&, const QStringList&) override {}
    void RunFinished(const QString&) override {}

    QString error;
};

} // namespace zq::bench
