#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

// The page view of the start page. Pages come from the program's resources
// or local files; there is no network, so any other address shows a short
// notice instead. The view takes no drops: files dropped on the page go to
// the window around it.
class StartPageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit StartPageView(QWidget *parent = nullptr);

    // Loads the page of the address. The HTML comment "<!--recent-files-->"
    // in a page is replaced by the list given to setRecentFilesHtml.
    void load(const QString &address);
    void setRecentFilesHtml(const QString &html) { m_recentFilesHtml = html; }
    QString address() const { return m_address; }

private:
    QString m_address;
    QString m_recentFilesHtml;
};

// The start page, the first tab of the document area: the program's name,
// how to begin, and the recently used files as links.
class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget *parent = nullptr);

    // The address of the start page: setting "startpage", the page shipped
    // with the program when it is not set.
    static QString startPageAddress();
    static QString defaultStartPage() { return QStringLiteral("qrc:/res/start.html"); }

    // Shows the files as the page's recent list and reloads the page; long
    // names and folders are shortened in the middle.
    void setRecentFiles(const QStringList &files);
    StartPageView *browser() const { return pageView; }

signals:
    void newRequested();
    void openRequested();
    void openFileRequested(const QString &filePath);

private:
    void linkClicked(const QUrl &url);

    StartPageView *pageView;
};
