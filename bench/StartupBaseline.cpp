// The plain Qt Widgets program that the program's start-up is measured against: the
// same window built the ordinary way. A frameless 478 x 299 window with a list of the
// 17 topics as icon items, a read-only QTextEdit showing the first topic through Qt's
// own HTML import (pictures as PNG, decoded when drawn), and four small image buttons.
// Its content travels inside it, compressed, as the program's does.
#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>

namespace {

QPixmap Icon(int side, QColor colour)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.drawEllipse(1, 1, side - 2, side - 2);
    return pixmap;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvento"));

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Kalvento"));
    window.setFixedSize(478, 299);

    auto* list = new QListWidget(&window);
    list->setGeometry(62, 122, 100, 169);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(32, 32));
    const QIcon topicIcon(Icon(32, Qt::darkBlue));
    for (const char* name :
         {"Elektrostatyka", "Fale", "Fizyka współczesna", "Grawitacja", "Hydrostatyka", "Optyka", "Pole magnetyczne",
          "Prąd przemienny", "Prąd stały", "Przedrostki", "Ruch drgający", "Ruch obrotowy", "Ruch po okręgu",
          "Ruch prostoliniowy", "Sprężystość", "Stałe fizyczne", "Termodynamika"}) {
        list->addItem(new QListWidgetItem(topicIcon, QString::fromUtf8(name)));
    }
    list->setCurrentRow(0);

    QString html;
    QHash<QString, QByteArray> pictures;
    QFile topic(QStringLiteral(":/first-topic.bin"));
    if (topic.open(QIODevice::ReadOnly)) {
        QDataStream stream(&topic);
        stream >> html >> pictures;
    }
    auto* text = new QTextEdit(&window);
    text->setGeometry(180, 79, 284, 172);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->document()->setResourceProvider([&pictures](const QUrl& name) -> QVariant {
        const auto picture = pictures.constFind(name.toString());
        return picture != pictures.constEnd() ? QVariant(*picture) : QVariant();
    });
    text->setHtml(html);

    const QIcon buttonIcon(Icon(22, Qt::darkRed));
    for (int left : {434, 402, 192, 162}) {
        auto* button = new QToolButton(&window);
        button->setGeometry(left, 20, 22, 22);
        button->setIcon(buttonIcon);
        button->setAutoRaise(true);
    }

    window.show();
    return QApplication::exec();
}
