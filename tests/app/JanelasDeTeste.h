#pragma once
// Windows and controls the tests open: plain windows (one a descendant of the other), a picker, a
// window whose creation fails, and stand-ins for the numeric edits.
#include "app/Local.h"
#include "app/windows/IJanelaSelecao.h"
#include "app/windows/ufrmSimples.h"
#include "platform/ui/Dialogos.h"

#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

class TfrmTesteA : public TfrmSimples {
    Q_OBJECT
public:
    TfrmTesteA() { setWindowTitle("Janela A"); }
};

class TfrmTesteB : public TfrmTesteA {
    Q_OBJECT
};

// A window laid out at 460 x 230 that, like the statements, opens its picker while it is first shown:
// it records the size its sub-window has at that moment.
class TfrmTesteComLocalizador : public TfrmSimples {
    Q_OBJECT
public:
    TfrmTesteComLocalizador() { resize(460, 230); }
    QSize tamanhoAoMostrar;

protected:
    void FormShow() override {
        if (QWidget* sub = parentWidget()) tamanhoAoMostrar = sub->size();
    }
};

// A large window, to fill the area.
class TfrmTesteGrande : public TfrmSimples {
    Q_OBJECT
public:
    TfrmTesteGrande() { resize(800, 460); }
};

class TfrmTesteFalha : public TfrmSimples {
    Q_OBJECT
public:
    TfrmTesteFalha() { throw std::runtime_error("falhou ao criar"); }
};

// A picker: OK hands its ChaveID back, typed and through Coringa.
class TfrmTesteSelecao : public TfrmSimples, public qrv::janelas::IJanelaSelecao {
    Q_OBJECT
public:
    TfrmTesteSelecao() {
        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("btnOK");
        connect(ok, &QPushButton::clicked, this, [this] {
            escolhida = ChaveID;
            objLocal->Coringa = QString::number(ChaveID);
            done(qrv::ui::mrOk);
        });
    }
    void DefineSecundaria(bool s) override { Secundaria = s; }
    void DefineConsulta(bool c) override { Consulta = c; }
    qint64 ChaveEscolhida() const override { return escolhida; }
    bool Secundaria = false;
    bool Consulta = true;
    int ChaveID = 0;
    qint64 escolhida = 0;
};

namespace teste {
// Stand-ins with the numeric edits' class names.
class TIntegerEdt : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};
class TFloatEdt : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};
// A descendant of a tracked class, which is not tracked itself.
class EditDerivado : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};
}  // namespace teste
