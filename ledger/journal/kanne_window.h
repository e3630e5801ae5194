#pragma once

#include <QString>

namespace zq::db {
class QueryDataSet;
} // namespace zq::db

namespace zq::journal {

class TdmKanne;

// What the batch list shows and answers: its caption, its saved form state,
// the caption of the additional-code column, whether the check box for
// batches with stock shows, and whether giving up is confirmed.
struct TKanneBatchChoice {
    QString caption, formKey, additionalCodeLabel;
    bool stockBox = false, confirmGiveUp = false;
};

// A window showing the entry's totals: told after every recomputation.
class TKanneSumsView {
public:
    virtual void SumsChanged(TdmKanne& kanne) = 0;

protected:
    ~TKanneSumsView() = default;
};

// A window that lets the user choose an item batch: its list over the
// finder, positioned at the chosen row; true when a row was chosen.
class TKanneBatchPicker {
public:
    virtual bool ChooseBatch(zq::db::QueryDataSet& finder, const TKanneBatchChoice& choice) = 0;

protected:
    ~TKanneBatchPicker() = default;
};

// While it lives, the journal module tells the view of its totals; the view
// before it (or none) comes back when it ends. Without one nobody is told.
class TKanneSumsViewScope {
public:
    TKanneSumsViewScope(TdmKanne& kanne, TKanneSumsView& view);
    ~TKanneSumsViewScope();
    TKanneSumsViewScope(const TKanneSumsViewScope&) = delete;
    TKanneSumsViewScope& operator=(const TKanneSumsViewScope&) = delete;

private:
    TdmKanne& m_kanne;
    TKanneSumsView* m_previous;
};

// While it lives, the journal module's batch choices are the picker's; the
// picker before it (or none) comes back when it ends. Without one no list is
// shown and nothing is chosen.
class TKanneBatchPickerScope {
public:
    TKanneBatchPickerScope(TdmKanne& kanne, TKanneBatchPicker& picker);
    ~TKanneBatchPickerScope();
    TKanneBatchPickerScope(const TKanneBatchPickerScope&) = delete;
    TKanneBatchPickerScope& operator=(const TKanneBatchPickerScope&) = delete;

private:
    TdmKanne& m_kanne;
    TKanneBatchPicker* m_previous;
};

} // namespace zq::journal
