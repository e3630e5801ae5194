#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <QFont>

#include <vector>

namespace zq::statements {

class TAruMaster;
class TAruRida;

// The print of a calculated statement (or of a grouped line's detail rows)
// on A4 portrait: the visible lines with their first eight columns, each
// line in its bold and italic style, the line of the column titles as the
// page header's titles. A Sum column's text that starts with an
// apostrophe is a caption: centred, without the mark.
class TfmKujuQRPortrait : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    // The list outlives the print.
    TfmKujuQRPortrait(zq::ui::TWindowServices& services, QObject* owner, TAruMaster& list);
    ~TfmKujuQRPortrait() override;

    // The next visible line of the list; more is false after the last.
    void QuickRep1NeedData(bool& more);
    void QRLabel3Print(zq::report::ReportElement& element, QString& text);
    void QRLabel11Print(zq::report::ReportElement& element, QString& text);
    void QRLabel19Print(zq::report::ReportElement& element, QString& text);
    void QRLabel20Print(zq::report::ReportElement& element, QString& text);
    void lbProjektPrint(zq::report::ReportElement& element, QString& text);
    void lbLepingPrint(zq::report::ReportElement& element, QString& text);
    void lbObjektPrint(zq::report::ReportElement& element, QString& text);

    // The column count the layout prints.
    int printedColumns() const { return int(m_titles.size()); }

protected:
    // The print of the first `columns` columns, on landscape when asked.
    TfmKujuQRPortrait(zq::ui::TWindowServices& services, QObject* owner, TAruMaster& list, int columns,
                      bool landscape);

private:
    void build(int columns);
    bool printsColumn(int column) const;
    // The text of a column label and its alignment by the rule above.
    static void align(zq::report::ReportElement& element, QString& text);

    TAruMaster& m_list;
    TAruRida* m_current = nullptr;
    bool m_first = true;
    QFont m_fonts[4]; // none, italic, bold, bold and italic
    std::vector<zq::report::ReportLabel*> m_titles;
    std::vector<zq::report::ReportLabel*> m_values;
};

// The same print on A4 landscape with fourteen columns, for statements wider
// than eight.
class TfmKujuQRLandscape : public TfmKujuQRPortrait {
    Q_OBJECT
public:
    TfmKujuQRLandscape(zq::ui::TWindowServices& services, QObject* owner, TAruMaster& list);
    ~TfmKujuQRLandscape() override;
};

} // namespace zq::statements
