// The plain Qt Widgets program that the program's start-up is measured against: the
// same window built the ordinary way, from the same pictures. A frameless 478 x 299
// window cut to its background picture, the title and the topic's caption in their
// fonts over it, the list of the 17 topics with their icon, the four image buttons,
// the window icon, and a read-only QTextEdit showing the first topic: Qt's HTML of it
// in a document of its own, each picture decoded once. The first topic travels inside
// it compressed, as the program's topics do.
#include <QApplication>
#include <QBitmap>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>

namespace {

QFont Font(int pixels, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* Caption(QWidget& window, const QRect& place, const QString& text, QColor colour, int pixels)
{
    auto* label = new QLabel(text, &window);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(Font(pixels, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// An image list's pictures with their mask: squares of one side, row by row.
QPixmap Masked(const QString& colour, const QString& mask)
{
    QPixmap strip(colour);
    strip.setMask(QBitmap(mask));
    return strip;
}

QIcon Piece(const QPixmap& strip, int index, int side)
{
    const int columns = strip.width() / side;
    return QIcon(strip.copy(index % columns * side, index / columns * side, side, side));
}

QTextDocument* FirstTopic(QObject* parent)
{
    QString html;
    QHash<QString, QByteArray> pictures;
    QFile topic(QStringLiteral(":/first-topic.bin"));
    if (topic.open(QIODevice::ReadOnly)) {
        QDataStream stream(&topic);
        stream >> html >> pictures;
    }
    auto* document = new QTextDocument(parent);
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
        document->addResource(QTextDocument::ImageResource, QUrl(picture.key()), QImage::fromData(picture.value()));
    }
    document->setHtml(html);
    return document;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvento"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.ico")));

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Kalvento"));
    window.setFixedSize(478, 299);
    window.setFont(Font(11, false));

    const QImage background(QStringLiteral(":/Tlo.bmp"));
    auto* backgroundLabel = new QLabel(&window);
    backgroundLabel->setGeometry(0, 0, 478, 299);
    backgroundLabel->setPixmap(QPixmap::fromImage(background));
    // A mask image's set bits become a bitmap's see-through pixels.
    window.setMask(QBitmap::fromImage(background.createMaskFromColor(background.pixel(0, 0), Qt::MaskInColor)));

    Caption(window, QRect(168, 16, 289, 33), QStringLiteral("Kalvento"), Qt::darkRed, 19);
    Caption(window, QRect(304, 266, 161, 25), QStringLiteral("Elektrostatyka"), Qt::green, 11);

    auto* list = new QListWidget(&window);
    list->setGeometry(62, 122, 100, 169);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(32, 32));
    const QIcon topicIcon = Piece(Masked(QStringLiteral(":/Ikony.bmp"), QStringLiteral(":/Ikony-mask.bmp")), 0, 32);
    for (const char* name :
         {"Elektrostatyka", "Fale", "Fizyka współczesna", "Grawitacja", "Hydrostatyka", "Optyka", "Pole magnetyczne",
          "Prąd przemienny", "Prąd stały", "Przedrostki", "Ruch drgający", "Ruch obrotowy", "Ruch po okręgu",
          "Ruch prostoliniowy", "Sprężystość", "Stałe fizyczne", "Termodynamika"}) {
        list->addItem(new QListWidgetItem(topicIcon, QString::fromUtf8(name)));
    }
    list->setCurrentRow(0);

    auto* text = new QTextEdit(&window);
    text->setGeometry(180, 79, 284, 172);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setDocument(FirstTopic(text));

    const QPixmap buttons = Masked(QStringLiteral(":/Przyciski.bmp"), QStringLiteral(":/Przyciski-mask.bmp"));
    const std::pair<int, int> places[] = {{0, 434}, {3, 402}, {6, 192}, {9, 162}};
    for (const auto& [image, left] : places) {
        auto* button = new QToolButton(&window);
        button->setGeometry(left, 20, 22, 22);
        button->setIcon(Piece(buttons, image, 22));
        button->setAutoRaise(true);
    }

    window.show();
    return QApplication::exec();
}
