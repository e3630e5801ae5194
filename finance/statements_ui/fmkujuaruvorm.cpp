/*
 * Shows a calculated statement in a grid window, from which a line's details can be opened, a cell
 * copied and the whole exported or printed. The main window owns the module and shows its list; a
 * double click has the module prepare a line, which a second window of the same class shows while
 * borrowing that module. Grid rows and the list's visible lines share one numbering, and the
 * double click depends on it. Detail windows show data of the module, so the main window deletes
 * them before it. Both export commands end in Export, with the clipboard copy skipping the
 * questions.
 */
#include "finance/statements_ui/fmkujuaruvorm.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/arurida.h"
#include "finance/statements/calcarumasterrida.h"
#include "finance/statements/kujuaru.h"
#include "finance/statements/kujuarusession.h"
#include "finance/statements_ui/fmkujuqr.h"
#include "ui/framework/fmbaasprintsetup.h"
#include "ui/framework/fmtxtexportsetup.h"
#include "ui/framework/hdatatxtexport.h"
#include "ui/framework/slot_guard.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

// A statement prints its lines as they are: the archive layout and the
// multi-line explanations are not choices here.
class TKujuPrintSetup : public zq::ui::TfmBaasPrintSetup {
public:
    explicit TKujuPrintSetup(QWidget* owner)
        : TfmBaasPrintSetup(owner) {
        cbArhiiviRtykk->hide();
        cbSelgitusMitmelReal->hide();
    }
};

// The grid's cells: the text one pixel inside the cell and clipped to it;
// a text that does not fit gets a bold red marker on the side where it is
// cut ("<" before the visible end of a number, ">" after the visible start
// of a text), so that no cut value passes for a whole one.
class TKujuCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws in two passes: the style paints the cell without its text, giving background,
    // selection and focus, and then the text is drawn here. That keeps the style from shortening
    // it with an ellipsis.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // Cleared before the style draws, or the text would appear twice.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (text.isEmpty())
            return;
        // The view uses one painter for many cells, so the clip, the font and the red pen must not
        // carry over to the next one.
        painter->save();
        const QRect cell = opt.rect;
        const QRect inner = cell.adjusted(1, 1, -1, -1);
        // The alignment is the one FillGrid set on the item, and it decides which side is cut: a
        // right-aligned number loses its beginning, a left-aligned text its end.
        const bool right = (opt.displayAlignment & Qt::AlignRight) != 0;
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        painter->setClipRect(cell);
        painter->drawText(inner, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
        // The 2 stands for the one-pixel inset on both sides: in a cell 100 pixels wide a text of
        // 98 fits, and one of 99 gets the marker. The width is measured in the cell's own font,
        // before the marker's bold one is set.
        if (QFontMetrics(opt.font).horizontalAdvance(text) + 2 > cell.width()) {
            QFont bold = opt.font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(Qt::red);
            painter->drawText(cell, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop,
                              right ? QStringLiteral("<") : QStringLiteral(">"));
        }
        painter->restore();
    }
};

} // namespace

// A detailList makes this a detail window: it shows that list and leaves the module to its owner.
// Without one it is the main window, showing the module's own list and deleting the module at the
// end. With neither, m_shown is null and the grid stays empty. The session is a shared pointer,
// kept until after the destructor's body has deleted the module.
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
        // A window the user closed has deleted itself, and its QPointer has turned null.
        if (!w)
            continue;
        // Inside an MDI area the frame is the window's parent, so deleting the frame removes both;
        // deleting only the window would leave an empty frame behind.
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QWidget* target = frame ? static_cast<QWidget*>(frame) : w.data();
        delete target;
    }
    // A detail window holds the same pointer without owning it, so only the main window may delete
    // it.
    if (m_ownsModule)
        delete m_module;
}

void TfmKujuAruVorm::buildLayout() {
    setObjectName(QStringLiteral("fmKujuAruVorm"));
    // The cast is unchecked and relies on the base class having installed a QVBoxLayout.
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
    // With editing off, a double click is free to open the line's details.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    outer->addWidget(StringGrid1, 1);
    // The base's export item copies this window's text to the clipboard.
    QObject::disconnect(Ekspordi1, &QAction::triggered, nullptr, nullptr);
    Ekspordi1->setText(_("Kopeeri lõikelauale"));
    // Connected only after the disconnect above, which removes every receiver of this signal and
    // would take this one along. Without that disconnect the base's export would run as well.
    zq::ui::connectGuarded(Ekspordi1, &QAction::triggered, this, &TfmKujuAruVorm::Ekspordi1Click);
    Ekspordi2 = new QAction(_("Ekspordi..."), this);
    Ekspordi2->setObjectName(QStringLiteral("Ekspordi2"));
    Dokument1->insertAction(mnuPDF->menuAction(), Ekspordi2);
    zq::ui::connectGuarded(Ekspordi2, &QAction::triggered, this, &TfmKujuAruVorm::Ekspordi2Click);
    popGrid = new QMenu(this);
    popGrid->setObjectName(QStringLiteral("popGrid"));
    mnuCopyCellValue = popGrid->addAction(_("Kopeeri lahtri sisu lõikelauale"));
    mnuCopyCellValue->setObjectName(QStringLiteral("mnuCopyCellValue"));
    zq::ui::connectGuarded(mnuCopyCellValue, &QAction::triggered, this,
                           &TfmKujuAruVorm::mnuCopyCellValueClick);
    // The filter sits on the viewport because a scroll area's mouse events arrive there and not at
    // the table itself.
    StringGrid1->viewport()->installEventFilter(this);
    // The grid is made the delegate's parent because setItemDelegate does not take ownership.
    StringGrid1->setItemDelegate(new TKujuCellDelegate(StringGrid1));
    // Only the row counts, and it goes to OpenLineDetails unchanged as the visible line's index.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { zq::ui::runGuarded([this, row] { StringGrid1DblClick(row); }); });
}

// Copies the shown list into the captions and the grid. It needs a non-null m_shown, which the
// constructor checks, and it clears the grid first, so a second call starts afresh.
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
    // The two extra pixels match the delegate's inset above and below the text.
    const int rowHeight = metrics.height() + 2;
    StringGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Widths are given for 96 dpi and scaled: at 144 dpi the factor is 1.5, and 40, 250 and 100
    // become 60, 375 and 150.
    const double f = logicalDpiX() / 96.0;
    QStringList titles;
    for (int c = 0; c < columns; ++c) {
        titles << list.GetTitleString(c, 1);
        StringGrid1->setColumnWidth(c, int((c == 0 ? 40 : c == 1 ? 250 : 100) * f));
        // Columns that are not shown are hidden and not left out, so a grid column and the index
        // given to GetCellText stay the same.
        StringGrid1->setColumnHidden(c, !list.IsColumnShown(c));
    }
    StringGrid1->setHorizontalHeaderLabels(columnCaptions(titles));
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
                // From the third column on, "'Abc" is shown as Abc on the left, while a text
                // without the mark goes to the right. In the first two columns an apostrophe would
                // stay visible.
                if (text.startsWith(u'\''))
                    text.remove(0, 1);
                else
                    align = Qt::AlignRight | Qt::AlignVCenter;
            }
            // The item keeps the text without the apostrophe, so copying the cell gives what the
            // user sees.
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(align);
            item->setFont(font);
            StringGrid1->setItem(r, c, item);
        }
    }
    // Comes last because it adds up the column widths and skips the hidden rows and columns set
    // above.
    fitToColumns();
}

// The header names every column: the line's number, which the statement's
// own title line leaves blank, and, for a statement without such a line,
// its text and the Sum columns by their number, as its formulas call them.
QStringList TfmKujuAruVorm::columnCaptions(QStringList titles) {
    // Worked out before the loop, which fills the blanks and would otherwise make every statement
    // look titled.
    const bool titled =
        std::any_of(titles.cbegin(), titles.cend(), [](const QString& t) { return !t.trimmed().isEmpty(); });
    for (int c = 0; c < titles.size(); ++c) {
        // Four blank titles become Rida, Nimetus, Summa 1 and Summa 2, since the sums start at
        // index 2 and count from c - 1. If one of them has text, only the first blank is replaced
        // and other blanks stay blank, as the statement left them.
        if (!titles[c].trimmed().isEmpty())
            continue;
        if (c == 0)
            titles[c] = _("Rida");
        else if (!titled)
            titles[c] = c == 1 ? _("Nimetus") : _("Summa %1").arg(c - 1);
    }
    return titles;
}

// The first size shows every shown column and up to twenty lines, within
// the screen; the client area keeps the window inside it when it is shown.
void TfmKujuAruVorm::fitToColumns() {
    int width = 0;
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        if (!StringGrid1->isColumnHidden(c))
            width += StringGrid1->columnWidth(c);
    int lines = 0;
    // Counting stops at twenty visible rows; hidden ones, such as the title line, do not use up
    // the allowance.
    for (int r = 0; r < StringGrid1->rowCount() && lines < 20; ++r)
        if (!StringGrid1->isRowHidden(r))
            ++lines;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, StringGrid1);
    const int frame = 2 * StringGrid1->frameWidth();
    const int gridWidth = width + frame + scrollBar;
    // Room for one row is kept even when no line is visible. The scroll bar's extent is added to
    // both the width and the height, so that neither bar covers cells.
    const int gridHeight = StringGrid1->horizontalHeader()->sizeHint().height() +
                           std::max(lines, 1) * StringGrid1->verticalHeader()->defaultSectionSize() + frame +
                           scrollBar;
    // What the window holds beside the grid: its menu, the caption panel
    // and the layout's margins.
    QLayout& outer = *layout();
    const QMargins margins = outer.contentsMargins();
    // A layout can report a negative spacing, which would make the sum below too small.
    const int spacing = std::max(outer.spacing(), 0);
    int above = outer.menuBar() ? outer.menuBar()->sizeHint().height() : 0;
    int widest = gridWidth;
    for (int i = 0; i < outer.count(); ++i) {
        QLayoutItem* item = outer.itemAt(i);
        // The grid's share is already in gridHeight, and an empty item, such as a hidden widget,
        // takes no space.
        if (item->widget() == StringGrid1 || item->isEmpty())
            continue;
        above += item->sizeHint().height() + spacing;
        widest = std::max(widest, item->sizeHint().width());
    }
    QSize fitted(widest + margins.left() + margins.right(),
                 above + gridHeight + margins.top() + margins.bottom());
    // The two dimensions are limited separately: a fitted size of 1500 by 600 on an available 1280
    // by 900 becomes 1280 by 600.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        fitted = fitted.boundedTo(screen->availableGeometry().size());
    // Kept for sizeHint, so that a container asking for the preferred size gets this one and not
    // the base's.
    m_fittedSize = fitted;
    resize(fitted);
}

// Before fitToColumns has run, m_fittedSize is invalid and the base's hint applies.
QSize TfmKujuAruVorm::sizeHint() const {
    return m_fittedSize.isValid() ? m_fittedSize : TfmMDIBaas::sizeHint();
}

// Opens a window on one line's details and returns it, or null when the module prepares none for
// that line. A detail window does not own the module and gets null at once, so details go one
// level deep.
TfmKujuAruVorm* TfmKujuAruVorm::OpenLineDetails(int visibleIndex) {
    if (!m_ownsModule)
        return nullptr;
    TCalcAruMasterRida* line = m_module->PrepareLineDetails(visibleIndex);
    if (!line)
        return nullptr;
    // The prepared line is itself a list, which the new window shows. No owner is given, as the
    // MDI area takes the window over below.
    auto* window = new TfmKujuAruVorm(Services(), nullptr, line, m_module);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = nullptr;
    // The area is not the direct parent, as at least the MDI frame lies between, so the search
    // climbs until it finds one.
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QMdiArea*>(w);
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(window);
        // The frame deletes itself on closing as the window does, and being the parent it takes
        // the window along.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window->AfterConstruction();
    // Without an MDI area this opens it as a separate top-level window.
    window->show();
    // Recorded so that the destructor can delete it before the module. After the user closes the
    // window its entry remains as a null pointer.
    m_details.emplace_back(window);
    return window;
}

void TfmKujuAruVorm::Ekspordi1Click() {
    // Fixed answers: to the clipboard, with all sums, without detail lines.
    Export(true, QString(), true, false, false);
}

// Writes the shown list as text. The exporter handles the destination, and the module produces the
// rows and passes each one back through the first callback; the second lets it put a text into the
// exporter's form.
void TfmKujuAruVorm::Export(bool toClipboard, const QString& fileName, bool allSums, bool details,
                            bool append) {
    // A module also means that m_shown is set, since the constructor falls back on the module's
    // own list, so m_shown is used below without a check.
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
    // StartSession and EndSession(true) are inside the block, so a failure in either also leads to
    // EndSession(false). The exception is then passed on, so that the caller learns of the
    // failure.
    try {
        exporter.StartSession();
        m_module->ExportText(
            *m_shown, exporter.FieldSepar, allSums, details,
            [&exporter](const QString& row) { exporter.WriteRowBufToDest(row); },
            [&exporter](const QString& text) { return exporter.StringToText(text); });
        exporter.EndSession(true);
    } catch (...) {
        exporter.EndSession(false);
        throw;
    }
}

TfmKujuAruVorm::ExportAnswers& TfmKujuAruVorm::lastExportAnswers() {
    // One set of answers serves all windows and lasts until the program ends. The reference lets
    // the caller change it in place.
    static ExportAnswers answers;
    return answers;
}

void TfmKujuAruVorm::Ekspordi2Click() {
    zq::ui::TxtExportDestination destination;
    {
        // The inner block closes the setup dialog and destroys it before the questions appear;
        // only the chosen destination is kept.
        zq::ui::TfmTxtExportSetup dialog(this, nullptr);
        dialog.HideLowerPanel();
        if (dialog.exec() != QDialog::Accepted)
            return;
        destination = dialog.Destination();
    }
    // These values stand for a detail window, where nothing is asked: all sums of the shown list,
    // no further detail lines.
    bool allSums = true;
    bool details = false;
    if (m_ownsModule) {
        // Without default detail sums every sum goes: there is nothing to
        // choose between.
        const bool names = !m_shown->GetDetRidadeExpSummad().trimmed().isEmpty();
        ExportAnswers& last = lastExportAnswers();
        // Offers the last answer as the default. Whatever comes back other than Yes counts as No.
        const auto ask = [this](const QString& text, bool lastYes) {
            zq::util::DialogQuestion q;
            q.text = text;
            q.caption = windowTitle();
            q.defaultAnswer = lastYes ? zq::util::DialogAnswer::Yes : zq::util::DialogAnswer::No;
            return zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
        };
        details = ask(_("Kas soovite eksportida ka aruande detailridu?"), last.details);
        last.details = details;
        // The second question makes sense only when details go out and default sums exist for
        // them. When it is skipped, allSums stays true and the remembered answer is left as it
        // was.
        if (details && names) {
            allSums = ask(_("Kas soovite eksportida detailridade kõik summad?\r\nEitava vastuse korral "
                            "eksporditakse anult vakimisi määratud summad."),
                          last.allSums);
            last.allSums = allSums;
        }
    }
    Export(destination.copyToClipBoard, destination.fileName, allSums, details, destination.addToFileEnd);
}

bool TfmKujuAruVorm::CanPrint() {
    return m_shown != nullptr;
}

// Builds the report first, because the setup dialog is given it to work on. Cancelling destroys
// the report and returns null.
zq::ui::TfmBaasQReport* TfmKujuAruVorm::CreateReport() {
    if (!m_shown)
        return nullptr;
    TKujuPrintSetup dialog(this);
    std::unique_ptr<TfmKujuQRPortrait> report;
    // The count includes hidden columns: 8 still print in portrait, 9 in landscape. Both kinds are
    // held by one pointer, so the landscape report has to derive from the portrait one.
    if (StringGrid1->columnCount() > 8)
        report = std::make_unique<TfmKujuQRLandscape>(Services(), nullptr, *m_shown);
    else
        report = std::make_unique<TfmKujuQRPortrait>(Services(), nullptr, *m_shown);
    dialog.Report = report.get();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // From here on the caller owns the report.
    return report.release();
}

// Catches a plain right click on the cells and reports it as handled. Other events, including a
// right click with Shift or Ctrl held, go on to the base class.
bool TfmKujuAruVorm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && mouse->modifiers() == Qt::NoModifier) {
            // The position is relative to the viewport, which is what itemAt and mapToGlobal
            // expect later.
            const QPoint at = mouse->position().toPoint();
            zq::ui::runGuarded([this, at] { StringGrid1MouseUp(at); });
            return true;
        }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

void TfmKujuAruVorm::StringGrid1MouseUp(const QPoint& position) {
    const QTableWidgetItem* item = StringGrid1->itemAt(position);
    if (!item)
        return;
    // The text is remembered because popup returns at once and the menu command comes later. An
    // empty cell gets no menu, as there is nothing to copy.
    m_cellText = item->text();
    if (!m_cellText.isEmpty())
        popGrid->popup(StringGrid1->viewport()->mapToGlobal(position));
}

void TfmKujuAruVorm::mnuCopyCellValueClick() {
    // Copies the whole text, also when the cell shows it cut.
    QGuiApplication::clipboard()->setText(m_cellText);
}

void TfmKujuAruVorm::StringGrid1DblClick(int row) {
    OpenLineDetails(row);
}

} // namespace zq::statements
