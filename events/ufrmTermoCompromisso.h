#pragma once
// "Termo de Compromisso": the commitment term of the person who asked for a death certificate. The
// opener writes idFalecido and idContrato; the requester is typed or taken from the contract's holder
// or from an attorney of the contract's events, with the deceased's documents and two witnesses, and
// "Visualizar" shows TermoCompromissoCertidaoObito.fr3. Nothing is checked nor written.
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include "events/OrdemETermoDoSepultamento.h"

#include <QList>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
namespace qrv::db {
class Connection;
}
namespace Ui {
class TfrmTermoCompromisso;
}

class TfrmTermoCompromisso : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmTermoCompromisso(QWidget* parent = nullptr);
    ~TfrmTermoCompromisso() override;

    int idFalecido = 0;
    int idContrato = 0;

    std::unique_ptr<Ui::TfrmTermoCompromisso> ui;
    qrv::report::Report frxReport1;

private:
    using LeSolicitante = std::optional<qrv::eventos::SolicitanteDoTermo> (*)(qrv::db::Connection&, int);
    // A requester box ticked: the other one cleared and the requester read by `le` (when there is one);
    // cleared: the requester's edits emptied.
    void SolicitanteClick(bool marcado, QCheckBox* outro, const LeSolicitante& le);
    void PreencheSolicitante(const qrv::eventos::SolicitanteDoTermo& s);
    void LimpaSolicitante();
    void btnVisualizarClick();
    // The eleven edits of the requester.
    QList<QLineEdit*> EditsDoSolicitante() const;
};
