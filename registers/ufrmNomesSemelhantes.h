#pragma once
// The similar-name dialog shared by cities, bairros and streets: lists the existing rows under the
// same parent whose names look like the one being registered and lets the user take one of them
// ("Usar ... da lista", modal result Yes with the row's key in Resultado) or keep what was typed
// ("Usar ... cadastrado", modal result No, Resultado 0). Resultado stays -1 when closed otherwise.
#include "app/windows/ufrmSimples.h"
#include "registers/NomesDeEndereco.h"

#include <QList>
#include <QStringList>
#include <memory>

class QTreeWidget;
class QPushButton;
namespace Ui {
class TfrmNomesSemelhantes;
}

class TfrmNomesSemelhantes : public TfrmSimples {
    Q_OBJECT
public:
    ~TfrmNomesSemelhantes() override;

    // Fills the list with the rows similar to NomeProcurado() under NomesDosPais().
    void VerificaSemelhantes();
    bool TemSemelhantes() const;

    int Resultado = -1;
    // The row being altered, left out of the list (0: none).
    int idExcluido = 0;

    QTreeWidget* lsv;
    QPushButton* btnOK;
    QPushButton* btnCancelar;

protected:
    struct TTextos {
        QString legenda;
        QString titulo;
        QString nomeDaLista;
        QStringList colunas;
        QList<int> larguras;
        QString ok, notaOk, cancelar, notaCancelar;
        QString selecione;  // shown when "OK" is clicked without a row
    };
    TfrmNomesSemelhantes(qrv::registers::TNivel nivel, const TTextos& textos, QWidget* parent = nullptr);

    virtual QString NomeProcurado() const = 0;
    virtual QStringList NomesDosPais() const = 0;

    void btnOKClick();
    void btnCancelarClick();

private:
    qrv::registers::TNivel m_nivel;
    QString m_selecione;
    std::unique_ptr<Ui::TfrmNomesSemelhantes> ui;
};

// Runs the dialog's check: 0 when nothing is similar (the dialog is not shown); otherwise the dialog
// is shown modally and the result is the chosen key (Yes), 0 (No) or -1 (closed without a choice).
namespace qrv::registers {
int ExecutaSemelhantes(TfrmNomesSemelhantes& dialogo);
}
