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

class TfrmTesteFalha : public TfrmSimples {
    Q_OBJECT
public:
    TfrmTesteFalha() { throw std::runtime_error("falhou ao criar"); }
};

// A picker: OK hands its ChaveID back, typed and through Coringa.
class TfrmTesteSelecao : public TfrmSimples, public IJanelaSelecao {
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
