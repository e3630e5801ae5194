/*
 * Prints through CUPS as one job with one document, and lists the CUPS printers and the devices
 * behind them. The constructor finds the destination, connects and creates the job, but no
 * document is sent until finish passes on the bytes held in m_data. A positive jobId marks a job
 * still to be finished or cancelled; finish and cancel both reset it to 0, which makes later calls
 * of either harmless. CUPS failures are thrown as ETXPrinterError.
 */
#include "core/txprinter/txchannels.h"
#include "core/txprinter/txprinter.h"

#include <QUrl>

#include <cups/cups.h>

namespace zq::txprinter::detail {

namespace {

ETXPrinterError cupsError(const QString& text) {
    // Must be called right after the failing CUPS call, since the next one may replace the last
    // error. With no error recorded the code is 0 and the message is the plain text.
    const int code = int(cupsLastError());
    return ETXPrinterError(text, code == IPP_STATUS_OK ? 0 : code, QString::fromUtf8(cupsLastErrorString()));
}

bool isPrinterUri(const QString& name) {
    return name.startsWith(QLatin1String("ipp://")) || name.startsWith(QLatin1String("ipps://"));
}

// For a MIME type the result points into keep, which must stay alive and unchanged as long as the
// pointer is used; the other results are literals.
const char* mimeType(const QString& dataType, QByteArray& keep) {
    if (dataType.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0)
        return "text/plain";
    // A word without a slash is no MIME type and counts as raw too.
    if (dataType.compare(QLatin1String("RAW"), Qt::CaseInsensitive) == 0 ||
        !dataType.contains(QLatin1Char('/')))
        return CUPS_FORMAT_RAW;
    keep = dataType.toUtf8();
    return keep.constData();
}

// The device path of a local queue's device URI ("serial:/dev/ttyS0?baud=9600",
// "parallel:/dev/lp0", "file:/path"); empty for a network or USB backend that
// no path reaches.
QString devicePath(const QString& uri) {
    for (const char* scheme : {"serial:", "parallel:", "file:"}) {
        const QLatin1String s(scheme);
        if (uri.startsWith(s)) {
            QString path = uri.mid(s.size()).section(QLatin1Char('?'), 0, 0);
            while (path.startsWith(QLatin1String("//")))
                path.remove(0, 1);
            return path.startsWith(QLatin1Char('/')) ? QUrl::fromPercentEncoding(path.toUtf8()) : QString();
        }
    }
    return {};
}

} // namespace

struct SpoolerChannel::Impl {
    cups_dest_t* dest = nullptr;
    http_t* http = nullptr;
    cups_dinfo_t* info = nullptr;
    int jobId = 0;
    QByteArray format;
    const char* formatName = nullptr;

    // When the SpoolerChannel constructor throws, its own destructor does not run, but this one
    // does and frees whatever had been obtained. The order is the reverse of obtaining.
    ~Impl() {
        if (info)
            cupsFreeDestInfo(info);
        if (http)
            httpClose(http);
        if (dest)
            cupsFreeDests(1, dest);
    }
};

SpoolerChannel::SpoolerChannel(const QString& printerName, const QString& dataType)
    : d(std::make_unique<Impl>()) {
    const QString failedOpen = QStringLiteral("Failed to open printer ") + printerName + QLatin1Char('.');
    const QByteArray name = printerName.toUtf8();
    unsigned flags = CUPS_DEST_FLAGS_NONE;
    if (printerName.isEmpty()) {
        throw ETXPrinterError(failedOpen);
    } else if (isPrinterUri(printerName)) {
        d->dest = cupsGetDestWithURI(nullptr, name.constData());
        // Connects to the printer itself instead of going through the scheduler.
        flags = CUPS_DEST_FLAGS_DEVICE;
    } else {
        // "till/narrow" splits into queue "till" and instance "narrow". Without a slash the
        // instance is empty and CUPS is given a null pointer.
        const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toUtf8();
        const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toUtf8();
        d->dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                   instance.isEmpty() ? nullptr : instance.constData());
    }
    if (!d->dest)
        throw cupsError(failedOpen);
    char resource[1024];
    // Waits at most 30,000 ms for the connection.
    d->http = cupsConnectDest(d->dest, flags, 30000, nullptr, resource, sizeof resource, nullptr, nullptr);
    if (!d->http)
        throw cupsError(failedOpen);
    d->info = cupsCopyDestInfo(d->http, d->dest);
    if (!d->info)
        throw cupsError(failedOpen);
    d->formatName = mimeType(dataType, d->format);
    // Statuses up to IPP_STATUS_OK_CONFLICTING count as success; a job number is required as well,
    // since finish and cancel work by it.
    if (cupsCreateDestJob(d->http, d->dest, d->info, &d->jobId, "TXT Report", 0, nullptr) >
            IPP_STATUS_OK_CONFLICTING ||
        d->jobId <= 0)
        throw cupsError(QStringLiteral("Failed to start document."));
}

SpoolerChannel::~SpoolerChannel() {
    // A job neither finished nor cancelled (an error unwound past it) must
    // not stay open on the printer waiting for its document.
    cancel();
}

void SpoolerChannel::finish() {
    if (d->jobId <= 0)
        return;
    try {
        // The final 1 marks this as the job's last document, so the printer does not wait for
        // more.
        if (cupsStartDestDocument(d->http, d->dest, d->info, d->jobId, "TXT Report", d->formatName, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE)
            throw cupsError(QStringLiteral("Failed to start page."));
        if (!m_data.isEmpty() && cupsWriteRequestData(d->http, m_data.constData(), size_t(m_data.size())) !=
                                     HTTP_STATUS_CONTINUE) {
            // The error is captured before the document is ended, because that call would
            // overwrite it.
            const ETXPrinterError error = cupsError(QStringLiteral("Failed to write printer."));
            cupsFinishDestDocument(d->http, d->dest, d->info);
            throw error;
        }
        if (cupsFinishDestDocument(d->http, d->dest, d->info) > IPP_STATUS_OK_CONFLICTING)
            throw cupsError(QStringLiteral("Failed to end page."));
    } catch (...) {
        cancel();
        throw;
    }
    // From here on the destructor's cancel leaves the sent job alone.
    d->jobId = 0;
}

void SpoolerChannel::cancel() noexcept {
    if (d->jobId > 0 && d->http)
        cupsCancelDestJob(d->http, d->dest, d->jobId);
    d->jobId = 0;
}

int SpoolerChannel::printerState() const {
    // Reads the options obtained when the destination was looked up; the printer is not asked
    // again.
    const char* state = cupsGetOption("printer-state", d->dest->num_options, d->dest->options);
    if (!state)
        throw cupsError(QStringLiteral("GetPrinter Failed."));
    return QByteArray(state).toInt();
}

void SpoolerChannel::listPrinters(QStringList& out) {
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(dests[i].name);
        // Gives the same "name/instance" form that the constructor splits.
        if (dests[i].instance)
            name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
        out.append(name);
    }
    cupsFreeDests(n, dests);
}

void SpoolerChannel::listPrinterDevices(QStringList& out) {
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i) {
        const char* uri = cupsGetOption("device-uri", dests[i].num_options, dests[i].options);
        const QString path = uri ? devicePath(QString::fromUtf8(uri)) : QString();
        // Two queues on one device add its path twice; GetPortNamesList drops repeats.
        if (!path.isEmpty())
            out.append(path);
    }
    cupsFreeDests(n, dests);
}

} // namespace zq::txprinter::detail
