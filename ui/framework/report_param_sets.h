#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zq::db {
class Database;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ui {

// Who saves: the open company, its chart-of-accounts kind and whether the
// user administers the installation.
struct ReportParamSetUser {
    QString firKood;
    QString kplaanId;
    bool isAdmin = false;
};

// The named parameter sets of one report type in the central table ARU_MEM:
// the sets of the open company and the general ones, each only when bound to
// the company's chart-of-accounts kind or to none, ordered by name. The
// dataset runs in a transaction of its own (read committed, no wait) that
// every post and delete commits, keeping the list open.
//
// Saving and deleting ask the user through the installed UserDialogs, with
// the texts and answers the report windows have always had; a refusal or a
// cancelled question writes nothing. General sets are changed by
// administrators only (and the database refuses it to anybody else too).
class ReportParamSets {
public:
    static constexpr auto SaveCaption = "Parameetrite salvestamine";

    explicit ReportParamSets(zq::db::Database& central);
    ~ReportParamSets();
    ReportParamSets(const ReportParamSets&) = delete;
    ReportParamSets& operator=(const ReportParamSets&) = delete;

    // (Re)opens the list of the report type for the user's company and chart.
    void open(const QString& aruTyyp, const ReportParamSetUser& user);
    const QString& aruTyyp() const { return m_aruTyyp; }

    zq::db::QueryDataSet& quAruMem() { return *m_quAruMem; }
    zq::db::Transaction& trAruMem() { return *m_trAruMem; }

    // Makes the set current; false when it is not in the list (id <= 0 too).
    bool locate(int id);
    // The current set's key, 0 without one.
    int currentId() const;
    QString currentName() const;
    // The current set has no company.
    bool currentIsGeneral() const;
    // The stored key=value lines of the current set.
    QStringList currentValues() const;
    // The lines of a stored set's text: CR LF or LF ends a line, a last
    // line break adds no empty line.
    static QStringList splitStoredValues(const QString& text);

    // CanModifySet: the current set has a company, or the user is an
    // administrator. Otherwise, withMessage, the warning that it is general.
    bool canModifySet(bool withMessage) const;

    // SaveSet: asNew asks a name (and an administrator whether the set is
    // general and bound to the chart); otherwise the current set is
    // overwritten after a question. The id of the saved set, nullopt when the
    // user cancelled or was refused.
    std::optional<int> saveSet(bool asNew, const QStringList& values);

    // Deletes the current set after the question; false when cancelled or
    // refused.
    bool deleteSet();

private:
    bool askNewSet(QString& name, bool& general, bool& bound) const;
    void commitAfterChange();

    zq::db::Database& m_central;
    std::unique_ptr<zq::db::Transaction> m_trAruMem;
    std::unique_ptr<zq::db::QueryDataSet> m_quAruMem;
    QString m_aruTyyp;
    ReportParamSetUser m_user;
};

} // namespace zq::ui
