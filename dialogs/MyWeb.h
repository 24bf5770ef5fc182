#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

// The page view of the start page. It offers what the start page asks of an
// embedded browser: being created in a widget, the two properties
// "RegisterAsDropTarget" and "Silent", and navigating to an address. Pages
// come from the program's resources or local files; there is no network, so
// any other address shows a short notice instead.
class WebBrowserControl : public QTextBrowser {
    Q_OBJECT
    Q_PROPERTY(bool RegisterAsDropTarget READ registerAsDropTarget WRITE setRegisterAsDropTarget)
    Q_PROPERTY(bool Silent READ silent WRITE setSilent)
public:
    explicit WebBrowserControl(QWidget *parent = nullptr);

    // The identifier of the browser control this view stands in for.
    static QString classId() { return QStringLiteral("{8856f961-340a-11d0-a96b-00c04fd705a2}"); }
    bool setControl(const QString &control);

    bool registerAsDropTarget() const { return m_dropTarget; }
    void setRegisterAsDropTarget(bool dropTarget);
    bool silent() const { return m_silent; }
    void setSilent(bool silent) { m_silent = silent; }

    // Loads the page of the address. The HTML comment "<!--recent-files-->"
    // in a page is replaced by the list given to setRecentFilesHtml.
    Q_INVOKABLE void navigate2(const QString &address);
    void setRecentFilesHtml(const QString &html) { m_recentFilesHtml = html; }
    QString address() const { return m_address; }

private:
    bool m_dropTarget = true;
    bool m_silent = false;
    QString m_address;
    QString m_recentFilesHtml;
};

// The start page, the first tab of the document area: the program's name,
// how to begin, and the recently used files as links.
class MyWeb : public QWidget {
    Q_OBJECT
public:
    explicit MyWeb(QWidget *parent = nullptr);

    // The address of the start page: setting "startpage", the page shipped
    // with the program when it is not set.
    static QString startPageAddress();
    static QString defaultStartPage() { return QStringLiteral("qrc:/res/start.html"); }

    // Shows the files as the page's recent list and reloads the page; long
    // names and folders are shortened in the middle.
    void setRecentFiles(const QStringList &files);
    WebBrowserControl *browser() const { return axWidget; }

signals:
    void newRequested();
    void openRequested();
    void openFileRequested(const QString &filePath);

private:
    void linkClicked(const QUrl &url);

    WebBrowserControl *axWidget;
};
