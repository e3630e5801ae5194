#include "finance/statements_ui/fmkujuaruvorm.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/arurida.h"
#include "finance/statements/calcarumasterrida.h"
#include "finance/statements/kujuaru.h"
#include "finance/statements/kujuarusession.h"
#include "ui/framework/hdatatxtexport.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

TfmKujuAruVorm::TfmKujuAruVorm(zq::ui::TWindowServices& services, QWidget* owner, TAruMaster* detailList,
                               TdmKujuAru* module, std::shared_ptr<TKujuAruSession> session)
    : TfmMDIBaas(services, owner)
    , m_shown(detailList ? detailList : (module ? &module->calc() : nullptr))
    , m_module(module)
    , m_ownsModule(!detailList && module)
    , m_session(std::move(session)) {
    buildLayout();
    if (m_shown)
        FillGrid();
}

TfmKujuAruVorm::~TfmKujuAruVorm() {
    // Detail windows show lines of the module: they go before it.
    for (const QPointer<TfmKujuAruVorm>& w : m_details) {
        if (!w)
            continue;
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QWidget* target = frame ? static_cast<QWidget*>(frame) : w.data();
        delete target;
    }
    if (m_ownsModule)
        delete m_module;
}

void TfmKujuAruVorm::buildLayout() {
    setObjectName(QStringLiteral("fmKujuAruVorm"));
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* captions = new QGridLayout(panel);
    captions->setContentsMargins(2, 2, 2, 2);
    const auto label = [panel](const char* name) {
        auto* l = new QLabel(panel);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lbPeriood = label("lbPeriood");
    lbVPeriood = label("lbVPeriood");
    lbEsitusVal = label("lbEsitusVal");
    lbLeping = label("lbLeping");
    lbProjekt = label("lbProjekt");
    lbObjekt = label("lbObjekt");
    captions->addWidget(lbPeriood, 0, 0);
    captions->addWidget(lbVPeriood, 0, 1);
    captions->addWidget(lbEsitusVal, 0, 2);
    captions->addWidget(lbLeping, 1, 0);
    captions->addWidget(lbProjekt, 1, 1);
    captions->addWidget(lbObjekt, 1, 2);
    outer->addWidget(panel);

    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    outer->addWidget(StringGrid1, 1);
    // The base's export item copies this window's text to the clipboard.
    QObject::disconnect(Ekspordi1, &QAction::triggered, nullptr, nullptr);
    Ekspordi1->setText(_("Kopeeri lõikelauale"));
    zq::ui::connectGuarded(Ekspordi1, &QAction::triggered, this, &TfmKujuAruVorm::Ekspordi1Click);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { zq::ui::runGuarded([this, row] { StringGrid1DblClick(row); }); });
}

void TfmKujuAruVorm::FillGrid() {
    TAruMaster& list = *m_shown;
    lbPeriood->setText(list.GetPeriood());
    lbVPeriood->setText(list.GetVPeriood());
    lbLeping->setText(list.GetLeping());
    lbProjekt->setText(list.GetProjekt());
    lbObjekt->setText(list.GetObjekt());
    lbEsitusVal->setText(list.GetEsitusValuutaStr());
    setWindowTitle(list.GetAruTitle());

    const int columns = list.ColumnCount();
    const int lines = list.VisibleCount();
    StringGrid1->clear();
    StringGrid1->setColumnCount(columns);
    StringGrid1->setRowCount(lines);
    const QFontMetrics metrics(StringGrid1->font());
    const int rowHeight = metrics.height() + 2;
    StringGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    const double f = logicalDpiX() / 96.0;
    QStringList titles;
    for (int c = 0; c < columns; ++c) {
        titles << list.GetTitleString(c, 1);
        StringGrid1->setColumnWidth(c, int((c == 0 ? 40 : c == 1 ? 250 : 100) * f));
        StringGrid1->setColumnHidden(c, !list.IsColumnShown(c));
    }
    StringGrid1->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < lines; ++r) {
        const TAruRida* line = list.VisibleAt(r);
        // The line of the column titles is the header; it keeps its row, so
        // that rows and visible lines keep one numbering.
        StringGrid1->setRowHidden(r, list.IsColumnTitleRow(line));
        QFont font = StringGrid1->font();
        font.setBold(line->Bold);
        font.setItalic(line->Italic);
        for (int c = 0; c < columns; ++c) {
            QString text = line->GetCellText(c);
            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
            // A text column's cell that starts with an apostrophe is a caption
            // in a number column: shown left-aligned, without the mark.
            if (c > 1) {
                if (text.startsWith(u'\''))
                    text.remove(0, 1);
                else
                    align = Qt::AlignRight | Qt::AlignVCenter;
            }
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(align);
            item->setFont(font);
            StringGrid1->setItem(r, c, item);
        }
    }
}

TfmKujuAruVorm* TfmKujuAruVorm::OpenLineDetails(int visibleIndex) {
    if (!m_ownsModule)
        return nullptr;
    TCalcAruMasterRida* line = m_module->PrepareLineDetails(visibleIndex);
    if (!line)
        return nullptr;
    auto* window = new TfmKujuAruVorm(Services(), nullptr, line, m_module);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = nullptr;
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QMdiArea*>(w);
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window->AfterConstruction();
    window->show();
    m_details.emplace_back(window);
    return window;
}

void TfmKujuAruVorm::Ekspordi1Click() {
    Export(true, QString(), true, false, false);
}

void TfmKujuAruVorm::Export(bool toClipboard, const QString& fileName, bool allSums, bool details,
                            bool append) {
    if (!m_module)
        return;
    zq::util::TMyHourGlass wait;
    zq::ui::THDataTxtExport exporter;
    exporter.DecimalSepar = u'.';
    exporter.DateSepar = u'.';
    exporter.TimeSepar = u':';
    exporter.SetToClipBoard(toClipboard);
    if (!toClipboard) {
        exporter.DestFileName = fileName;
        exporter.ExportMethod =
            append ? zq::ui::THDataTxtExportMethod::hteAppend : zq::ui::THDataTxtExportMethod::hteOverWrite;
    }
    try {
        exporter.StartSession();
        m_module->ExportText(*m_shown, exporter.FieldSepar, allSums, details,
                             [&exporter](const QString& row) { exporter.WriteRowBufToDest(row); });
        exporter.EndSession(true);
    } catch (...) {
        exporter.EndSession(false);
        throw;
    }
}

void TfmKujuAruVorm::StringGrid1DblClick(int row) {
    OpenLineDetails(row);
}

} // namespace zq::statements
