// The stand-in edit windows; see the header.
#include "support/StandInWindows.h"

#include "domain/BusObj.h"

#include <QLineEdit>
#include <QVBoxLayout>

// The base window is given a new account as its object, and typing into edtName sets that object's
// name.
TStandInAccountEdit::TStandInAccountEdit()
    : TfmBaseEdit(new TGLAccount), edtName(new QLineEdit)
{
    auto *layout = new QVBoxLayout(ContentArea());
    layout->addWidget(edtName);
    connect(edtName, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Text changes made while Loading is set are not copied back into the working object.
        if (!Loading)
            static_cast<TGLAccount *>(WorkingObject())->SetName(text);
    });
}

// Same shape as the account window, with a new real-estate object whose description follows
// edtDescription.
TStandInPropertyEdit::TStandInPropertyEdit()
    : TfmBaseEdit(new TRealEstate), edtDescription(new QLineEdit)
{
    auto *layout = new QVBoxLayout(ContentArea());
    layout->addWidget(edtDescription);
    connect(edtDescription, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!Loading)
            static_cast<TRealEstate *>(WorkingObject())->SetDescription(text);
    });
}
