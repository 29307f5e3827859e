#include "QtView.h"

#include "Painting.h"

QtView::QtView()
{
    view_.setReadOnly(true);
    view_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_.resize(kViewerSize);
    ShowExposed(view_);
}

void QtView::Show(std::unique_ptr<QTextDocument> document)
{
    document->setParent(&view_);
    view_.setDocument(document.get());
    shown_ = std::move(document);
}
