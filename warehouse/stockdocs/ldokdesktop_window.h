#pragma once

#include <QString>

namespace zq::stockdocs {

class TdmLDokDesktop;

// A window showing the document's rows: told after every recalculation of
// them.
class TLDokRowsView {
public:
    virtual void RowsRecalculated() = 0;

protected:
    ~TLDokRowsView() = default;
};

// The program's item picker for a row: the text typed into the row's item
// field that no code, barcode or name names alone; the chosen ART_ID, empty
// when none was chosen.
class TLDokArtikkelPicker {
public:
    virtual QString PickArtikkel(const QString& text) = 0;

protected:
    ~TLDokArtikkelPicker() = default;
};

// While it lives, the stock-document engine tells the view after its rows
// are recalculated; the view before it (or none) comes back when it ends.
// Without one nobody is told.
class TLDokRowsViewScope {
public:
    TLDokRowsViewScope(TdmLDokDesktop& engine, TLDokRowsView& view);
    ~TLDokRowsViewScope();
    TLDokRowsViewScope(const TLDokRowsViewScope&) = delete;
    TLDokRowsViewScope& operator=(const TLDokRowsViewScope&) = delete;

private:
    TdmLDokDesktop& m_engine;
    TLDokRowsView* m_previous;
};

// While it lives, the engine asks the picker for an item the typed text does
// not name alone; the picker before it (or none) comes back when it ends.
// Without one such a text names no item.
class TLDokArtikkelPickerScope {
public:
    TLDokArtikkelPickerScope(TdmLDokDesktop& engine, TLDokArtikkelPicker& picker);
    ~TLDokArtikkelPickerScope();
    TLDokArtikkelPickerScope(const TLDokArtikkelPickerScope&) = delete;
    TLDokArtikkelPickerScope& operator=(const TLDokArtikkelPickerScope&) = delete;

private:
    TdmLDokDesktop& m_engine;
    TLDokArtikkelPicker* m_previous;
};

} // namespace zq::stockdocs
