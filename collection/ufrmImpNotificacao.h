#pragma once
// "Impressão da Lista de Notificação": the delinquency notifications users read in a period for the
// cemetery's contracts and sales (tables of the sister plan system), with the user, the contract or
// sale, the holder, the linked plan contract and whether an agreement exists, grouped by notification
// type with counts ("ListaNotificacao.fr3"). Filters: the contract's branch and the type.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpNotificacao;
}
class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmImpNotificacao : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpNotificacao(QWidget* parent = nullptr);
    ~TfrmImpNotificacao() override;

    QComboBox* cbbFilial;
    QComboBox* cbbTipo;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QPushButton* btnVisualiza;
    // Data set "Relatorio": one row per reading.
    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override { MontaRelatorio(); }
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ListaNotificacao.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    void MontaTipo();
    void MontaRelatorio();

    std::unique_ptr<Ui::TfrmImpNotificacao> ui;
};
