#pragma once

#include "posting/einvoice_imp/dmearveimp.h"

#include <functional>

namespace zq::test {

// The window a test lends the e-invoice module: each question or report goes
// to the function the test sets; one not set answers as a module without a
// window does (no files, no save path, no stock document, nobody told).
struct TTestEArveAken : zq::einvoice_imp::TEArveImpAken {
    std::function<bool(const QString& folder, QStringList& names)> files;
    std::function<bool(const QString& proposed, QString& chosen)> saveFile;
    std::function<void(zq::posting::TdmKanneDesktop& desktop)> entryFormAttached;
    std::function<void(QObject* owner, int postedCount)> runEnded;
    std::function<bool(zq::db::DataSet& list, QObject* owner)> stockDocument;

    bool ChooseFiles(const QString& folder, QStringList& names) override {
        return files && files(folder, names);
    }
    bool ChooseSaveFile(const QString& proposed, QString& chosen) override {
        return saveFile && saveFile(proposed, chosen);
    }
    void RunRowPrepared(const QString&) override {}
    void RunEntryFormAttached(zq::posting::TdmKanneDesktop& desktop) override {
        if (entryFormAttached)
            entryFormAttached(desktop);
    }
    void RunStarted(QObject*) override {}
    void RunEnded(QObject* owner, int postedCount) override {
        if (runEnded)
            runEnded(owner, postedCount);
    }
    std::optional<bool> MakeStockDocument(zq::db::DataSet& list, QObject* owner) override {
        if (!stockDocument)
            return std::nullopt;
        return stockDocument(list, owner);
    }
};

} // namespace zq::test
