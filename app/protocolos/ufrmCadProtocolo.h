#pragma once
// TfrmCadProtocolo: the register of the logged-in user's help-desk protocols. The first page
// ("Protocolo") types a new protocol, which is saved once and then only viewed (no change, no
// delete); the detail pages of a saved protocol show its attachments (added, downloaded and removed
// here, kept in the object storage: AnexosDoProtocolo), its history and the equipment the support
// team handled. With Consulta set before it is shown, the list holds only the protocol ChaveID.
#include "app/windows/ufrmCad_SPMestreDetalhe.h"

#include <memory>

namespace Ui {
class TfrmCadProtocolo;
class TfrmCadProtocoloAnexos;
class TfrmCadProtocoloHistorico;
class TfrmCadProtocoloEquipamentos;
}  // namespace Ui
class QPushButton;
class QTreeWidgetItem;
class QValidator;

class TfrmCadProtocolo : public TfrmCad_SPMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadProtocolo(QWidget* parent = nullptr);
    ~TfrmCadProtocolo() override;

    // Destination and subject of the protocol shown: the entries the combos select.
    int idDestino = 0;
    int idAssunto = 0;

    // The detail pages.
    QWidget* tbsAnexos;
    QWidget* tbsHistorico;
    QWidget* tbsEquipamentos;

protected:
    void MontaQry(bool PreencherCampos) override;
    void RetornaDados() override;
    void SetVisible() override;
    void SetInsert() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;

    void tbtIncluiClick() override;
    void tbtAlteraClick() override;
    void tbtExcluiClick() override;
    void tbtGravaClick() override;

private:
    void MontaDestinos();
    void MontaAssuntos();
    void MontaAnexos();
    void MontaEquipamentos();
    // Fills a destination or subject combo: the placeholder (key 0), then the rows; selects the
    // entry of `chave` (the first when below 1) when there are rows, none otherwise.
    void MontaCombo(QComboBox* combo, const QString& textoPadrao, const QString& campoChave, const QString& campoTexto,
                    qrv::db::Query& consulta, int chave);
    // The search condition of "Número" and "Data", bound on QRY; empty for the name columns.
    QString CondicaoDaPesquisa();

    void cmbDestinoChange();
    void cmbLocalizaPorChange();
    void pgcDadosChange();
    bool ListaComProtocolo() const;

    // ---- Attachments (ufrmCadProtocoloAnexos.cpp) ----
    void btnAnexarClick();
    void btnDownloadClick();
    void btnExcluirAnexoClick();
    void lsvAnexosDblClick();
    void chbMarcarTodosAnexosClick();
    // The ticked attachments; with none (or an empty list) says so and returns an empty list.
    QList<QTreeWidgetItem*> AnexosMarcados(const QString& semMarcados);
    // While a transfer runs: `botao` reads "Aguarde...", the three buttons are disabled, hourglass.
    void IniciaTransferencia(QPushButton* botao);
    void TerminaTransferencia(QPushButton* botao, const QString& legenda);
    void MostraNoItem(QTreeWidgetItem* item, const QString& texto);

    std::unique_ptr<Ui::TfrmCadProtocolo> ui;
    std::unique_ptr<Ui::TfrmCadProtocoloAnexos> uiAnexos;
    std::unique_ptr<Ui::TfrmCadProtocoloHistorico> uiHistorico;
    std::unique_ptr<Ui::TfrmCadProtocoloEquipamentos> uiEquipamentos;
    QValidator* m_somenteDigitos = nullptr;  // the search edit's validator while searching by number
};
