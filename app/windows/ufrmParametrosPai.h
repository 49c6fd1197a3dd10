#pragma once
// TfrmParametrosPai: base of the parameter windows. A dialog with pages of settings (PGC, the
// descendant adds its pages) and "Salvar"; the settings are rows of cntParametro read and written
// through LeParametro and GravaParametro. A descendant overrides btnSalvarClick: it writes its values
// with GravaParametro and then calls this class's handler to confirm them. The writes of one click are
// one transaction: committed when the handler was reached, and only then "Parâmetros gravados."; a
// write that fails (or a descendant that stops before confirming) keeps none of them, and a failure
// tells the user the settings were not saved.
#include "app/TabelaDeParametros.h"
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui { class TfrmParametrosPai; }
class QPushButton;
class QTabWidget;

class TfrmParametrosPai : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmParametrosPai(QWidget* parent = nullptr);
    ~TfrmParametrosPai() override;

    virtual void GravaParametro(const QString& nmParametro, const QString& dsParametro,
                                const QVariant& vlInteiro_a_Localizar, const QVariant& Valor_a_Gravar, TTipoParametro Tipo);
    virtual QVariant LeParametro(const QString& nmParametro, const QVariant& vlInteiro_a_Localizar,
                                 const QVariant& ValorDefault, TTipoParametro Tipo);
    int MontaQry(const QVariant& nmParametro, const QVariant& vlInteger);
    void SalvaParametro(const QString& nmParametro, const QString& dsParametro, const QVariant& vlTexto,
                        const QVariant& vlReal, const QVariant& vlInteger, const QVariant& vlData, bool vlBoolean,
                        const QVariant& vlMemo, const QString& FiltroBusca = {}, const QVariantMap& ParametrosDoFiltro = {});
    void ExcluiParametro(int idParametro);
    void ExcluiParametro(const QString& nmParametro, const QString& dsParametro);

    QTabWidget* PGC;
    QPushButton* btnSalvar;
    qrv::app::TTabelaDeParametros Parametros;

protected:
    void FormShow() override;
    virtual void btnSalvarClick();
    // Runs after the writes of a "Salvar" were committed, before the user is told.
    virtual void ParametrosGravados() {}

private:
    void Salvar();
    std::unique_ptr<Ui::TfrmParametrosPai> ui;
    bool m_confirmado = false;
};
