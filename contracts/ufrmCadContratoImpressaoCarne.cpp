// TfrmCadContrato: the booklet prints of the "Imprimir" menu. The print windows belong to the
// billing subsystem and are opened through the window registry by class name.
#include "contracts/ufrmCadContrato.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"

#include <QLineEdit>
#include <memory>
#include <stdexcept>

using namespace qrv::janelas;

void TfrmCadContrato::AbreImpressaoDeCarne(const char* classe, const char* edit, const QString& codigo) {
    const TClasseJanela* registrada = RegistroDeJanelas::procura(QString::fromLatin1(classe));
    if (!registrada) throw std::logic_error(std::string("Janela não registrada: ") + classe);
    std::unique_ptr<TfrmSimples> janela(registrada->cria());
    janela->setParent(this, Qt::Dialog);
    auto* campo = janela->findChild<QLineEdit*>(QLatin1String(edit));
    if (!campo) throw std::logic_error(std::string("A janela ") + classe + " não tem o campo " + edit);
    campo->setText(codigo);
    qrv::ui::dialogos().executaModal(*janela);
}

void TfrmCadContrato::impCarneClick() {
    if (!ExigeContrato()) return;
    AbreImpressaoDeCarne("TfrmImpCarne", "edtCdContrato", QRY.asString(QStringLiteral("cdContrato")).trimmed());
}

void TfrmCadContrato::CarndeVenda1Click() {
    if (!ExigeContrato()) return;
    // The contract's plot sale: a sale of the contract with a plot item (the latest live one when
    // there are several).
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT V.cdVenda FROM qrvVenda V WHERE V.idContrato = :c AND EXISTS ("
                            "SELECT 1 FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
                            "WHERE IV.idVenda = V.idVenda AND I.flJazigo = 1) "
                            "ORDER BY V.flCancelada, V.idVenda DESC LIMIT 1"));
    q.bind(QStringLiteral("c"), QRY.asInteger(QStringLiteral("idContrato"))).open();
    const qint64 venda = q.isEmpty() ? 0 : q.asLargeInt(QStringLiteral("cdVenda"));
    if (venda == 0) {
        MSG_OK(QStringLiteral("Não Existe Venda de Item para este Contrato!"));
        return;
    }
    AbreImpressaoDeCarne("TfrmImpCarneVenda", "edtcdVenda", QString::number(venda));
}
