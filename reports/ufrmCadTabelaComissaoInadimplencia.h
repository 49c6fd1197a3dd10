#pragma once
// "Tabela de Comissão Inadimplência": the tables from which the delinquency commission reports pay
// collectors, deputy managers and managers. A table (page "Datas") has a type, a validity period and
// a base value; its branches (page "Filiais") and its bands, one factor per whole delinquency
// percentage (page "Comissão"), are added and removed at once while a saved table is viewed. A
// branch is in one table of a type at a time. The window and its buttons carry the menu's code.
#include "app/windows/ufrmCad_SPMestreDetalhe.h"

#include <memory>

class QTreeWidget;
class TFloatEdt;
class TIntegerEdt;

namespace Ui {
class TfrmCadTabelaComissaoInadimplencia;
class TfrmCadTabelaComissaoInadimplenciaFiliais;
class TfrmCadTabelaComissaoInadimplenciaValores;
}  // namespace Ui

class TfrmCadTabelaComissaoInadimplencia : public TfrmCad_SPMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadTabelaComissaoInadimplencia(QWidget* parent = nullptr);
    ~TfrmCadTabelaComissaoInadimplencia() override;

    // "Datas"
    QComboBox* cbbTipoTabela;
    QLineEdit* edtInicio;
    QLineEdit* edtFinal;
    TFloatEdt* edtValor;
    // "Filiais"
    QWidget* tsFilial;
    QComboBox* cbbFilial;
    QPushButton* btnIncluir;
    QPushButton* btnRemove;
    QTreeWidget* lvFilial;
    // "Comissão"
    QWidget* tsValores;
    TIntegerEdt* edtInadimplencia;
    TFloatEdt* edtFator;
    QPushButton* btnIncluirComissao;
    QPushButton* btnRemoverComissao;
    QTreeWidget* lvComissao;

protected:
    void FormShow() override;
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void tbtIncluiClick() override;
    void tbtGravaClick() override;

private:
    void MontaTiposTabela();
    void MontaFiliais();
    void MontaFiliaisTabela();
    void MontaFaixasComissao();
    void btnIncluirClick();
    void btnRemoveClick();
    void btnIncluirComissaoClick();
    void btnRemoverComissaoClick();
    bool DadosValidos();
    void PassaValores(qrv::db::StoredProc& sp);
    // The detail buttons write: refused, with the toolbar's message, to a user without the window's code.
    bool SemPermissao(const QString& acao) const;
    // Removes the selected item of a detail list through its procedure after a question (default
    // "Não"); true when it was asked to and ran.
    bool RemoveDetalhe(QTreeWidget* lista, const QString& semEscolha, const QString& pergunta, const QString& procedimento,
                       const QString& parametro);
    // Runs a detail procedure; false (told) when it refused.
    bool ExecutaDetalhe(qrv::db::StoredProc& sp, const QString& recusa);

    std::unique_ptr<Ui::TfrmCadTabelaComissaoInadimplencia> ui;
    std::unique_ptr<Ui::TfrmCadTabelaComissaoInadimplenciaFiliais> uiFiliais;
    std::unique_ptr<Ui::TfrmCadTabelaComissaoInadimplenciaValores> uiValores;
};
