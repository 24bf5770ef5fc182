#include "dialogs/StartPage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QPalette>
#include <QSettings>
#include <QTimer>

namespace {

// The file behind a page address, or an empty text for an address that is
// not a local page.
QString localPage(const QString &address)
{
    const QUrl url(address);
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    if (address.startsWith(QLatin1Char(':')) || QDir::isAbsolutePath(address))
        return address;
    return QString();
}

// Longest name or folder a recent entry shows, in characters.
constexpr int kRecentTextChars = 80;

// The text shortened in its middle to at most the given number of characters.
QString elideMiddle(const QString &text, int chars)
{
    if (text.size() <= chars)
        return text;
    const int head = (chars - 1) / 2;
    return text.left(head) + QChar(0x2026) + text.right(chars - 1 - head);
}

} // namespace

StartPageView::StartPageView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
}

void StartPageView::load(const QString &address)
{
    m_address = address;
    const QString path = localPage(address);
    QFile page(path);
    if (path.isEmpty() || !page.open(QIODevice::ReadOnly)) {
        setHtml(tr("<p>无法打开页面：%1</p>").arg(address.toHtmlEscaped()));
        return;
    }
    QString html = QString::fromUtf8(page.readAll());
    html.replace(QLatin1String("<!--recent-files-->"), m_recentFilesHtml);
    setSearchPaths({QFileInfo(path).absolutePath()});
    setHtml(html);
}

StartPage::StartPage(QWidget *parent) : QWidget(parent), pageView(new StartPageView(this))
{
    pageView->setObjectName(QStringLiteral("axWidget"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pageView, 0, 0);

    setWindowTitle(tr("起始页"));
    resize(910, 741);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    connect(pageView, &QTextBrowser::anchorClicked, this, &StartPage::linkClicked);
    setRecentFiles({});
    // Loaded after construction, on the event loop.
    QTimer::singleShot(0, pageView, [this] { pageView->load(startPageAddress()); });
}

QString StartPage::startPageAddress()
{
    const QString address = QSettings().value(QStringLiteral("startpage")).toString();
    return address.isEmpty() ? defaultStartPage() : address;
}

void StartPage::setRecentFiles(const QStringList &files)
{
    QString html;
    for (const QString &file : files)
        html += QStringLiteral("<li><a href=\"%1\">%2</a> <span class=\"empty\">%3</span></li>")
                    .arg(QUrl::fromLocalFile(QDir::fromNativeSeparators(file))
                             .toString(QUrl::FullyEncoded),
                         elideMiddle(QFileInfo(file).fileName(), kRecentTextChars).toHtmlEscaped(),
                         elideMiddle(QDir::toNativeSeparators(QFileInfo(file).absolutePath()),
                                     kRecentTextChars)
                             .toHtmlEscaped());
    html = files.isEmpty() ? tr("<p class=\"empty\">还没有打开过文件。</p>")
                           : QStringLiteral("<ul>") + html + QStringLiteral("</ul>");
    pageView->setRecentFilesHtml(html);
    if (!pageView->address().isEmpty())
        pageView->load(pageView->address());
}

void StartPage::linkClicked(const QUrl &url)
{
    if (url.scheme() == QLatin1String("orvane")) {
        if (url.path() == QLatin1String("new"))
            emit newRequested();
        else if (url.path() == QLatin1String("open"))
            emit openRequested();
    } else if (url.isLocalFile()) {
        emit openFileRequested(QDir::toNativeSeparators(url.toLocalFile()));
    } else {
        QDesktopServices::openUrl(url);
    }
}
