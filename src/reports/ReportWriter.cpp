/*
 * Renders a report as an A4 PDF from a layout file. startJob reads the layout, opens a QPdfWriter
 * at 2540 dpi on a reserved document file and resets the per-job state. Callers then set field
 * texts, colours and images and add free texts and lines; printPage draws a page and newPage
 * clears its content. A page draws the layout's boxes, rules, fixed texts, filled fields, image
 * fields and then the free items, so later ones paint over earlier ones. Fonts and shaped lines
 * are cached per job, an optional observer hears of each drawn element, and with recording on each
 * call is also kept as a ReportOp tagged with its page. endJob keeps the document, while abortJob,
 * or destruction before endJob, deletes it.
 */
#include "reports/ReportWriter.h"

#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTextLayout>

namespace reports {

namespace {

// One layout unit is 0.01 mm; at this resolution a device pixel of the PDF is one layout unit.
constexpr int kUnitsPerInch = 2540;

// A point is 1/72 inch, so 10 pt gives 10 × 2540 / 72 ≈ 352.8, rounded to 353 units; the result is
// never below 1.
int pointsToUnits(double points) { return qMax(1, qRound(points * kUnitsPerInch / 72.0)); }

// The thinnest rule is 0.1 mm; wider ones go in steps of 0.1 mm.
int ruleWidth(int width) { return qMax(1, width) * 10; }

void warn(const QString& text) { platform::dialogs().warning(text, platform::appTitle()); }

// Codes 1 to 5 select dashed, dotted, dash-dot, dash-dot-dot and no pen; any other value, 0 and
// negatives included, draws solid.
Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QRectF toRectF(const LayoutRect& r) { return QRectF(r.left, r.top, r.width(), r.height()); }

QFont layoutFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    // The font is given a pixel size because, with one device pixel per layout unit, pixels here
    // are 0.01 mm.
    f.setPixelSize(pointsToUnits(points));
    f.setBold(bold);
    // Metrics must not depend on a screen's hinting: the page is measured in 0.01 mm.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Shaped lines kept per job; past this many the cache starts again, so memory stays bounded
// whatever the length of the report (names and codes of 100,000 employees are mostly distinct).
constexpr qsizetype kShapedCacheLimit = 4096;

// A photo is decoded at no more than 300 dpi of its field: enough for paper, and a large camera
// picture costs neither time nor memory beyond that.
QSize decodeSize(const QSize& stored, const LayoutRect& field)
{
    // A field 5000 units (50 mm) wide allows 5000 × 300 / 2540 = 590 pixels. A 4000 × 3000 picture
    // in a 5000 × 5000 field is therefore decoded at about 590 × 442, keeping its aspect.
    const QSize limit(qMax(1, field.width() * 300 / kUnitsPerInch), qMax(1, field.height() * 300 / kUnitsPerInch));
    if (!stored.isValid() || (stored.width() <= limit.width() && stored.height() <= limit.height()))
        return stored;
    return stored.scaled(limit, Qt::KeepAspectRatio);
}

// Text inside a filled or framed rectangle keeps clear of its edges.
LayoutRect textArea(const LayoutRect& r, const TextStyle& s)
{
    // Plain text keeps the whole rectangle. Otherwise 80 units plus the border width come off the
    // left and right only; for example, border 10 takes 90 from each side.
    if (!s.fill.isValid() && s.border == 0)
        return r;
    const int inset = 80 + s.border;
    return {r.left + inset, r.top, r.right - inset, r.bottom};
}

} // namespace

int ReportWriter::fontFor(double points, bool bold)
{
    // The key is the point size text plus b or r, so 10.5 bold becomes 10.5b, and each size and
    // weight is measured once per job.
    const QString key = QString::number(points) + (bold ? u'b' : u'r');
    const auto found = fontIndex_.constFind(key);
    if (found != fontIndex_.constEnd())
        return *found;
    FontEntry e;
    e.font = layoutFont(layout_->fontFamily, points, bold);
    // Measured on the PDF device, whose resolution makes these metrics layout units; this needs
    // the document opened by startJob.
    const QFontMetricsF fm(e.font, pdf_.get());
    e.ascent = fm.ascent();
    e.height = fm.height();
    e.lineSpacing = fm.lineSpacing();
    fonts_.push_back(e);
    const int index = int(fonts_.size()) - 1;
    fontIndex_.insert(key, index);
    return index;
}

const ReportWriter::Shaped& ReportWriter::shaped(int font, const QString& line)
{
    // The unit separator between index and text keeps index 1 with text 23 apart from index 12
    // with text 3.
    QString key = QString::number(font);
    key += u'\x1f';
    key += line;
    const auto found = shaped_.constFind(key);
    if (found != shaped_.constEnd())
        return *found;
    // At the limit the whole cache is dropped rather than single entries.
    if (shaped_.size() >= kShapedCacheLimit)
        shaped_.clear();
    Shaped s;
    s.layout = std::make_shared<QTextLayout>(line, fonts_[size_t(font)].font);
    QTextOption option;
    // NoWrap keeps the text on one QTextLine, so its advance is the full width used for alignment
    // and narrowing.
    option.setWrapMode(QTextOption::NoWrap);
    s.layout->setTextOption(option);
    s.layout->setCacheEnabled(true);
    s.layout->beginLayout();
    QTextLine l = s.layout->createLine();
    s.layout->endLayout();   // lays the line out: its measures are known from here on
    // An invalid line, such as one from empty text, leaves width and ascent unset here.
    if (l.isValid()) {
        s.width = l.horizontalAdvance();
        s.ascent = l.ascent();
    }
    return *shaped_.insert(key, s);
}

// Draws text (lines separated by '\n') into r. With char overflow on, a line wider than r is
// narrowed to r's width.
void ReportWriter::drawTextIn(int font, const LayoutRect& r, const QString& text, Align align, VAlign valign,
                              const QColor& color)
{
    QPainter& p = *painter_;
    const FontEntry& f = fonts_[size_t(font)];
    // A trailing newline counts as one more line, which takes vertical space but draws nothing.
    const qsizetype lineCount = text.count(u'\n') + 1;
    // One full font height plus a line spacing for each further line. With height 400 and spacing
    // 450, three lines give 400 + 2 × 450 = 1300 units.
    const double blockHeight = f.height + double(lineCount - 1) * f.lineSpacing;
    double y = r.top;
    if (valign == VAlign::Center)
        y = r.top + (r.height() - blockHeight) / 2;
    else if (valign == VAlign::Bottom)
        y = r.bottom - blockHeight;

    p.setPen(color);
    qsizetype start = 0;
    for (qsizetype n = 0; n < lineCount; ++n) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        // A single line is used whole, without taking a substring.
        const QString line = lineCount == 1 ? text : text.mid(start, end - start);
        start = end + 1;
        const double baseline = y + f.ascent;
        y += f.lineSpacing;
        // Blank lines still advance y but are not shaped, drawn or reported to the observer.
        if (line.trimmed().isEmpty())
            continue;   // nothing to see
        const Shaped& s = shaped(font, line);
        if (charOverflow_ && s.width > r.width()) {
            const double k = r.width() / s.width;
            p.save();
            p.translate(r.left, baseline);
            p.scale(k, 1.0);
            s.layout->draw(&p, QPointF(0, -s.ascent));
            p.restore();
            if (observer_)
                observer_->text(f.font, QPointF(r.left, baseline), k, color, line);
        } else {
            double x = r.left;
            if (align == Align::Right)
                x = r.right - s.width;
            else if (align == Align::Center)
                x = r.left + (r.width() - s.width) / 2;
            // The layout draws from its top edge, so the ascent is subtracted from the baseline.
            s.layout->draw(&p, QPointF(x, baseline - s.ascent));
            if (observer_)
                observer_->text(f.font, QPointF(x, baseline), 1.0, color, line);
        }
    }
}

void ReportWriter::drawFrame(const LayoutRect& r, const QColor& fill, int border, const QColor& borderColor)
{
    QPainter& p = *painter_;
    if (fill.isValid()) {
        p.fillRect(toRectF(r), fill);
        if (observer_)
            observer_->fill(toRectF(r), fill);
    }
    if (border > 0) {
        QPen pen(borderColor, border);
        // Miter joins keep the frame's corners square.
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The frame lies inside the rectangle.
        const double half = border / 2.0;
        // For example, border 20 on a 1000-wide rectangle strokes a 980-wide path, whose 20-unit
        // pen reaches exactly to both edges.
        const QRectF inner = toRectF(r).adjusted(half, half, -half, -half);
        p.drawRect(inner);
        if (observer_)
            observer_->frame(pen, inner);
    }
}

void ReportWriter::drawRule(const QPen& pen, const QPointF& from, const QPointF& to)
{
    painter_->setPen(pen);
    painter_->drawLine(from, to);
    if (observer_)
        observer_->line(pen, from, to);
}

void ReportWriter::drawImageField(const LayoutImage& i, const QString& file)
{
    QImageReader reader(file);
    // The orientation stored in the image file is applied when it is read.
    reader.setAutoTransform(true);
    const QSize size = decodeSize(reader.size(), i.rect);
    // An invalid size requests no scaling, so the image is decoded at its stored size.
    if (size.isValid())
        reader.setScaledSize(size);
    const QImage img = reader.read();
    if (!img.isNull()) {
        // Fit into the field keeping the picture's proportions, centred.
        const QSizeF fitted = QSizeF(img.size()).scaled(QSizeF(i.rect.width(), i.rect.height()), Qt::KeepAspectRatio);
        const QRectF target(i.rect.left + (i.rect.width() - fitted.width()) / 2,
                            i.rect.top + (i.rect.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        painter_->drawImage(target, img);
        if (observer_)
            observer_->image(file, size, target);
    }
    // The frame is drawn, without fill, even when the picture could not be read, and it lies over
    // the picture.
    drawFrame(i.rect, QColor(), i.border, i.borderColor);
}

ReportWriter::ReportWriter() = default;

ReportWriter::~ReportWriter()
{
    // Shaped lines are dropped before the painter and PDF writer they were laid out on; a job that
    // never ended keeps no file.
    shaped_.clear();
    releaseDocument(ended_);
}

void ReportWriter::releaseDocument(bool keepFile)
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    pdf_.reset();
    // With keepFile false the document file is deleted even when no job ran, which removes a
    // reserved but unused name.
    if (!keepFile && !document_.isEmpty())
        QFile::remove(document_);
}

void ReportWriter::setFormName(const QString& layoutFile)
{
    formName_ = layoutFile;
}

void ReportWriter::setImageFileName(const QString& requested)
{
    if (jobStarted() || ended_)
        return;   // the document of a running or finished job keeps its name
    // A file reserved earlier is deleted before a new one is reserved, so repeated calls leave a
    // single file.
    if (!document_.isEmpty())
        QFile::remove(document_);
    document_.clear();
    requested_ = requested;

    const QFileInfo fi(requested);
    QString base = fi.completeBaseName();
    // A request with no base name still reserves a name starting with report-.
    if (base.isEmpty())
        base = QStringLiteral("report");
    QStringList folders;
    if (!requested.isEmpty())
        folders << fi.absolutePath();
    folders << QDir::tempPath();
    for (const QString& folder : folders) {
        // The requested folder is tried first, then the temp folder. QTemporaryFile creates the
        // file under a random suffix, reserving e.g. Report/wkA-<six characters>.pdf, and
        // auto-remove is off so the file outlives this scope. If both folders fail, document_
        // stays empty.
        QTemporaryFile reserve(folder + u'/' + base + QStringLiteral("-XXXXXX.pdf"));
        reserve.setAutoRemove(false);
        if (reserve.open()) {
            document_ = reserve.fileName();
            return;
        }
    }
}

bool ReportWriter::startJob()
{
    // Once ended, a writer refuses a new job, so each report needs a fresh writer.
    if (jobStarted() || ended_)
        return false;
    const QString shown = QDir::toNativeSeparators(formName_);
    if (!QFileInfo(formName_).isFile()) {
        warn(QStringLiteral("帳票レイアウトファイルが見つかりません。") + shown);
        return false;
    }
    QString why;
    layout_ = readReportLayout(formName_, &why);
    if (!layout_) {
        warn(QStringLiteral("帳票レイアウトファイルの形式に誤りがあります。") + shown + u'\n' + why);
        return false;
    }

    // A name that was never reserved, or whose reservation failed, is tried again from the last
    // requested name.
    if (document_.isEmpty())
        setImageFileName(requested_);
    if (!document_.isEmpty()) {
        pdf_ = std::make_unique<QPdfWriter>(document_);
        // Zero margins at 2540 dpi make layout coordinates page positions in 0.01 mm from the
        // top-left corner.
        pdf_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf_->setResolution(kUnitsPerInch);
        pdf_->setTitle(docName_);
        pdf_->setCreator(QStringLiteral("カルネオ"));
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(pdf_.get())) {
            painter_.reset();
            pdf_.reset();
        }
    }
    // painter_ is null both when no file could be reserved and when begin failed. The message
    // shows the requested path when no file exists.
    if (!painter_) {
        warn(QStringLiteral("帳票ファイルを作成できません。")
             + QDir::toNativeSeparators(document_.isEmpty() ? requested_ : document_));
        releaseDocument(false);
        return false;
    }
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);

    // Cached fonts and shaped lines are discarded because they were measured for an earlier
    // device; page numbering restarts at 1.
    ops_.clear();
    unknownFields_.clear();
    fields_.clear();
    items_.clear();
    fonts_.clear();
    fontIndex_.clear();
    shaped_.clear();
    page_ = 1;
    printedPages_ = 0;
    return true;
}

LayoutRect ReportWriter::fieldRect(const QString& name) const
{
    if (layout_) {
        if (const LayoutField* f = layout_->field(name))
            return f->rect;
        if (const LayoutImage* i = layout_->image(name))
            return i->rect;
    }
    return {};
}

bool ReportWriter::hasField(const QString& name) const
{
    // A name is known when the loaded layout has it as a text field or as an image field.
    return layout_ && (layout_->field(name) || layout_->image(name));
}

void ReportWriter::record(ReportOp op)
{
    if (!recording_)
        return;
    op.page = page_;
    ops_.push_back(std::move(op));
}

void ReportWriter::noteUnknown(const QString& name)
{
    // Each unknown name is noted once; its value is still stored, but renderPage draws only names
    // the layout defines.
    if (!hasField(name) && !unknownFields_.contains(name))
        unknownFields_ << name;
}

void ReportWriter::setFieldText(const QString& name, const QString& text)
{
    if (!jobStarted())
        return;
    noteUnknown(name);
    // Setting text leaves any colour or image already set for the same field on this page.
    fields_[name].text = text;
    if (!recording_)
        return;
    ReportOp op;
    op.kind = ReportOp::Kind::FieldText;
    op.field = name;
    op.text = text;
    record(std::move(op));
}

void ReportWriter::setFieldColor(const QString& name, const QColor& color)
{
    if (!jobStarted())
        return;
    noteUnknown(name);
    fields_[name].color = color;
    if (!recording_)
        return;
    ReportOp op;
    op.kind = ReportOp::Kind::FieldColor;
    op.field = name;
    op.color = color;
    record(std::move(op));
}

QString ReportWriter::resolveImage(const QString& file) const
{
    // With an image folder set, only a file that canonicalInside resolves within it is used;
    // otherwise any existing file is taken by its absolute path. An unresolved file clears the
    // field's image.
    if (file.trimmed().isEmpty())
        return {};
    if (!imagePath_.isEmpty())
        return platform::canonicalInside(imagePath_, file).value_or(QString());
    return QFileInfo(file).isFile() ? QFileInfo(file).absoluteFilePath() : QString();
}

void ReportWriter::setImageField(const QString& name, const QString& file)
{
    if (!jobStarted())
        return;
    noteUnknown(name);
    const QString found = resolveImage(file);
    fields_[name].image = found;
    if (!recording_)
        return;
    ReportOp op;
    op.kind = ReportOp::Kind::FieldImage;
    op.field = name;
    // The op keeps both the name as given and the resolved path, which is empty when nothing was
    // found.
    op.text = file;
    op.file = found;
    record(std::move(op));
}

void ReportWriter::drawText(const LayoutRect& rect, const QString& text, Align align)
{
    if (!jobStarted())
        return;
    // The font size current at the call is stored, so setFontSize between calls affects only later
    // texts.
    items_.push_back({PageText{rect, text, align, fontSize_}, std::nullopt});
    if (!recording_)
        return;
    ReportOp op;
    op.kind = ReportOp::Kind::Text;
    op.rect = rect;
    op.text = text;
    op.align = align;
    op.fontSize = fontSize_;
    record(std::move(op));
}

void ReportWriter::drawLine(int x1, int y1, int x2, int y2)
{
    if (!jobStarted())
        return;
    items_.push_back({std::nullopt, PageLine{QPoint(x1, y1), QPoint(x2, y2), lineStyle_, lineWidth_}});
    if (!recording_)
        return;
    ReportOp op;
    op.kind = ReportOp::Kind::Line;
    op.from = QPoint(x1, y1);
    op.to = QPoint(x2, y2);
    op.lineStyle = lineStyle_;
    op.lineWidth = lineWidth_;
    record(std::move(op));
}

void ReportWriter::printPage()
{
    if (!jobStarted())
        return;
    renderPage();
    if (!recording_)
        return;
    ReportOp op;
    op.kind = ReportOp::Kind::PageBreak;
    record(std::move(op));
}

void ReportWriter::newPage()
{
    if (!jobStarted())
        return;
    // Fields and free items are dropped, so the next page starts from the bare layout; content not
    // yet printed by printPage is lost.
    fields_.clear();
    items_.clear();
    // page_ tags the ops recorded from here on; it differs from printedPages_, which counts
    // rendered pages.
    ++page_;
}

void ReportWriter::abortJob()
{
    // Works in any state and also forgets the document name, so a later startJob reserves a new
    // file from requested_.
    shaped_.clear();
    releaseDocument(false);
    document_.clear();
}

bool ReportWriter::endJob()
{
    if (!jobStarted())
        return false;
    shaped_.clear();   // the layouts refer to the document's device
    // Ending the painter completes the PDF. On failure the file is deleted and ended_ stays false.
    const bool ok = painter_->end();
    painter_.reset();
    pdf_.reset();
    if (!ok) {
        warn(QStringLiteral("帳票ファイルを作成できません。") + QDir::toNativeSeparators(document_));
        QFile::remove(document_);
        return false;
    }
    // ended_ makes the destructor keep the file and blocks a new job or a renamed document.
    ended_ = true;
    return true;
}

void ReportWriter::renderPage()
{
    const ReportLayout& l = *layout_;
    // Each rendered page after the first opens a new PDF page.
    if (printedPages_ > 0)
        pdf_->newPage();
    ++printedPages_;

    for (const LayoutBox& b : l.boxes)
        drawFrame(b.rect, b.fill, b.width, b.color);
    for (const LayoutLine& line : l.lines)
        drawRule(QPen(line.color, line.width > 0 ? line.width : ruleWidth(0), Qt::SolidLine, Qt::SquareCap), line.from,
                 line.to);
    const QString pageNumber = QString::number(printedPages_);
    for (const LayoutText& t : l.texts) {
        drawFrame(t.rect, t.style.fill, t.style.border, t.style.borderColor);
        QString text = t.text;
        // Rendered page numbers are used, so a text Page {page} prints as Page 3 on the third page
        // rendered.
        text.replace(QStringLiteral("{page}"), pageNumber);
        drawTextIn(fontFor(t.style.size, t.style.bold), textArea(t.rect, t.style), text, t.style.align, t.style.valign,
                   t.style.color);
    }
    for (const LayoutField& f : l.fields) {
        const auto v = fields_.find(f.name);
        // A field with a colour or an image but no text is skipped here, frame included.
        if (v == fields_.end() || !v->second.text)
            continue;
        drawFrame(f.rect, f.style.fill, f.style.border, f.style.borderColor);
        drawTextIn(fontFor(f.style.size, f.style.bold), textArea(f.rect, f.style), *v->second.text, f.style.align,
                   f.style.valign, v->second.color.value_or(f.style.color));
    }
    for (const LayoutImage& i : l.images) {
        const auto v = fields_.find(i.name);
        if (v == fields_.end() || v->second.image.isEmpty())
            continue;
        drawImageField(i, v->second.image);
    }
    // Free text is sized as a percentage of the layout's body size, so bodySize 10 at font size 80
    // gives 8 pt. The font is looked up again only when the size changes between consecutive
    // items.
    const int bodyFont = fontFor(l.bodySize * fontSize_ / 100.0, false);
    int lastSize = fontSize_;
    int font = bodyFont;
    for (const PageItem& item : items_) {
        if (item.text) {
            const PageText& t = *item.text;
            if (t.fontSize != lastSize) {
                lastSize = t.fontSize;
                font = fontFor(l.bodySize * t.fontSize / 100.0, false);
            }
            // Free text is always top-aligned, black and regular weight.
            drawTextIn(font, t.rect, t.text, t.align, VAlign::Top, Qt::black);
        } else if (item.line) {
            const PageLine& line = *item.line;
            // Free lines are black, with their width in 0.1 mm steps and the style code that was
            // current when they were added.
            drawRule(QPen(Qt::black, ruleWidth(line.width), penStyle(line.style), Qt::SquareCap), line.from, line.to);
        }
    }
    if (observer_)
        observer_->pageEnd();
}

} // namespace reports
