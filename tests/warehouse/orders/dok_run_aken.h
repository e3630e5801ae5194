#pragma once

#include "warehouse/orders/dokrunaken.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zq::test {

// The window of a document run in the tests: it records what the run asks,
// shows and reports, and answers as the test sets it. Its answers start as
// those of a window that lets nothing go on: an error stops the run, a
// window closed unsaved does not, the document date stays.
class TestDokRunAken final : public zq::orders::TDokRunAken {
public:
    bool RunError(const QString& message) override {
        errors << message;
        return goOnAfterError;
    }
    bool RunAskStop() override {
        ++stopAsked;
        return stopAfterUnsaved;
    }
    // The test is the user's window: it keeps the document and the list of
    // what it lacks.
    void RunShowForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                           const QStringList& missing) override {
        shown.push_back(std::move(engine));
        lists.push_back(missing);
    }
    void RunFinished(const QString& text) override { summary = text; }
    zq::orders::TarneKuupaevAnswer RunAskTarneKuupaev(const QDate& soovitud, const QDate& dokKuup) override {
        tarneAsked << soovitud.toString(Qt::ISODate) + u'/' + dokKuup.toString(Qt::ISODate);
        return tarneAnswer;
    }

    bool goOnAfterError = false;
    bool stopAfterUnsaved = false;
    zq::orders::TarneKuupaevAnswer tarneAnswer = zq::orders::TarneKuupaevAnswer::No;

    QStringList errors;
    int stopAsked = 0;
    std::vector<std::unique_ptr<zq::stockdocs::TdmLDokDesktop>> shown;
    std::vector<QStringList> lists;
    // "requested/document date" in ISO form, one a question.
    QStringList tarneAsked;
    QString summary;
};

} // namespace zq::test
