/*
 * Builds a place down to its drawers, puts a contract on one plot, and offers two ways to create a
 * burial. sepultamento calls the insert procedure directly, which suits a test that only needs an
 * occupied drawer, while novoSepultamento types it into the window and answers its pickers. Both
 * rest on the keys that SetUp leaves in the fields, above all the contract and its drawers.
 * ocupante, conta and falecidoDoEvento then read the outcome from the tables.
 */
#pragma once
// Fixture of the event tests: a place with a plot of three drawers and a second plot, a contract
// holding the first plot, the event types the rules name (burial 1, exhumation 2, transfer 3, member
// exhumation 5, member burial 6, a type with no flag 7), the combos' rows and the default notary
// office; the clerk's steps on the event register.
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "events/ufrmCadEvento.h"
#include "events/ufrmGavetasContrato.h"
#include "events/ufrmLocalizaFalecidoMembro.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "support/CombosDeTeste.h"
#include "support/TesteComBanco.h"
#include "support/TesteComConexao.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QToolButton>
#include <QTabWidget>
#include <memory>
#include <stdexcept>

// Throws with the control's name when no child has both that name and type T, so a renamed control
// shows up as a clear failure.
template <class T>
T* ctl(QWidget& w, const QString& nome) {
    T* c = w.findChild<T*>(nome);
    if (!c) throw std::runtime_error("no control " + nome.toStdString());
    return c;
}

class EventosDeTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        local->nmLogin = "maria";
        usuario = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES ('Maria Operadora', 1) RETURNING idPessoa", {});
        local->idUsuario = usuario;
        local->Permissoes = QStringList{"21010", "23223", "23231", "23260", "23311"};
        const int filial = insere("INSERT INTO tbgFilial (nmFilial, idRamoDeAtividade) VALUES ('CEMITÉRIO NORTE', 2) RETURNING idFilial", {});
        idLocal = insere("INSERT INTO qrvLocal (nmLocal, idFilial) VALUES ('Parque Norte', :f) RETURNING idLocal", {{"f", filial}});
        // Sector, block, plot and drawer each need the key of the level above, so this order
        // cannot be changed.
        const int setor = insere("INSERT INTO qrvJazigoSetor (idLocal, cdSetor) VALUES (:l, 'S1') RETURNING idSetor", {{"l", idLocal}});
        const int quadra = insere("INSERT INTO qrvJazigoQuadra (idSetor, cdQuadra) VALUES (:s, 'Q7') RETURNING idQuadra", {{"s", setor}});
        tipoJazigo = insere("INSERT INTO qrvTipoJazigo (nmTipoJazigo, flVertical) VALUES ('Jazigo Horizontal', 0) RETURNING idTipoJazigo", {});
        jazigo = plot("J-10", quadra, tipoJazigo);
        outroJazigo = plot("J-11", quadra, tipoJazigo);
        g1 = gaveta("G1", jazigo);
        g2 = gaveta("G2", jazigo);
        g3 = gaveta("G3", jazigo);
        // Has the same code as g1 but lies in the other plot, so a code alone does not identify a
        // drawer.
        gOutro = gaveta("G1", outroJazigo);
        contrato = novoContrato(1234, jazigo);
        // After key and name come the seven flags in the order of the column list below. Type 2,
        // with 0, 0, 1, 0, 0, 1, 1, locates a deceased, vacates the drawer and releases seals;
        // type 6, with 0, 1, 0, 0, 1, 0, 0, registers a member and occupies a drawer.
        const char* tipos[] = {
            "(1, 'Inumação', 1, 0, 0, 0, 1, 0, 0)",           "(2, 'Exumação', 0, 0, 1, 0, 0, 1, 1)",
            "(3, 'Translado', 0, 0, 1, 0, 1, 0, 0)",          "(5, 'Exumação de Membro', 0, 0, 0, 1, 0, 1, 0)",
            "(6, 'Inumação de Membro', 0, 1, 0, 0, 1, 0, 0)", "(7, 'Registro Avulso', 0, 0, 0, 0, 0, 0, 0)"};
        for (const char* t : tipos)
            executa(QStringLiteral("INSERT INTO qrvTipoEvento (idTipoEvento, nmTipoEvento, flCadastraFalecido, flCadastraMembroCorpo, "
                                   "flLocalizaFalecido, flLocalizaMembroCorpo, flOcupaGaveta, flDesocupaGaveta, flLiberaLacres) VALUES ") +
                    QString::fromUtf8(t));
        executa("INSERT INTO qrvTipoSepultamento (dsTipoSepultamento) VALUES ('Sepultamento')");
        executa("INSERT INTO tbgReligiao (nmReligiao) VALUES ('Católica')");
        executa("INSERT INTO tbgParentesco (dsParentesco) VALUES ('Pai')");
        executa("INSERT INTO qrvCartorio (idCartorio, nmCartorio) VALUES (67, 'Cartório Central')");
    }

    void executa(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.exec();
    }
    int insere(const QString& sql, const QVariantMap& valores) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.open();
        return q.value(0).toInt();
    }
    // Place and sector are selected from the block's own row, so the three keys on the plot agree.
    // An unknown `quadra` selects nothing, and then no plot is inserted.
    int plot(const QString& codigo, int quadra, int tipo) {
        return insere("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra) SELECT :c, :t, S.idLocal, S.idSetor, "
                      "Q.idQuadra FROM qrvJazigoQuadra Q JOIN qrvJazigoSetor S ON S.idSetor = Q.idSetor WHERE Q.idQuadra = :q "
                      "RETURNING idJazigo",
                      {{"c", codigo}, {"t", tipo}, {"q", quadra}});
    }
    int gaveta(const QString& codigo, int idJazigo) {
        return insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo) VALUES (:c, :j) RETURNING idGaveta", {{"c", codigo}, {"j", idJazigo}});
    }
    int novoContrato(int codigo, int idJazigo) {
        // Contract and plot point at each other. The contract goes in first because the plot's
        // update needs its key; a second contract on the same plot takes over the plot's link.
        const int id = insere("INSERT INTO qrvContrato (cdContrato, idJazigo, idLocal) VALUES (:c, :j, :l) RETURNING idContrato",
                              {{"c", codigo}, {"j", idJazigo}, {"l", idLocal}});
        executa("UPDATE qrvJazigo SET idContrato = :c WHERE idJazigo = :j", {{"c", id}, {"j", idJazigo}});
        return id;
    }
    // The drawer's occupant: the deceased, else the member as a negative number, else 0.
    int ocupante(int idGaveta) {
        // Deceased 12 gives 12, member 8 alone gives -8, and an empty drawer gives 0. The sign
        // keeps equal keys from the two tables apart.
        return valor("SELECT COALESCE(idFalecido, -idMembroCorpo, 0) FROM qrvGaveta WHERE idGaveta = :g", {{"g", idGaveta}}).toInt();
    }
    // The table name is joined into the SQL because an identifier cannot be bound; pass a fixed
    // name.
    int conta(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toInt(); }

    // The insert procedure's own parameters for an event of `tipo` of the contract in `idGaveta`: no
    // person registered, the drawer kept.
    void preparaInsercao(qrv::db::StoredProc& sp, int tipo, int idGaveta, const QDateTime& quando) {
        // Sets a baseline with the three switches off. A caller that wants one on sets it after
        // this call, as sepultamento does, or it would be overwritten here.
        sp.setValue("@dtEvento", quando);
        sp.setValue("@idTipoEvento", tipo);
        sp.setValue("@idContrato", contrato);
        sp.setValue("@idGaveta", idGaveta);
        sp.setValue("@idUsuario", usuario);
        sp.setValue("@CadastraFalecido", false);
        sp.setValue("@CadastraMembro", false);
        sp.setValue("@DesocupaGaveta", false);
    }
    // A burial written by the insert procedure on `conexao` (the fixture's own by default).
    int sepultamento(const QString& nome, int idGaveta, const QDateTime& quando, qrv::db::Connection* conexao = nullptr) {
        // Passing another connection lets a test write the burial outside the fixture's own one;
        // null falls back to con().
        qrv::db::StoredProc sp(conexao ? *conexao : con(), QStringLiteral("SPIqrvEventoCompleto"));
        preparaInsercao(sp, 1, idGaveta, quando);
        sp.setValue("@CadastraFalecido", true);
        sp.setValue("@idCartorio", 67);
        sp.setValue("@nmFalecido", nome);
        // Death is dated one day before the burial: a burial on 10/05 records a death on 09/05.
        sp.setValue("@dtFalecimento", quando.addDays(-1));
        sp.setValue("@flMasculino", true);
        sp.execProc();
        return sp.asInteger("@idEvento");
    }
    int falecidoDoEvento(int idEvento) {
        return valor("SELECT idFalecido FROM qrvEvento WHERE idEvento = :e", {{"e", idEvento}}).toInt();
    }

    // ---- The clerk on the event register ----

    std::unique_ptr<TfrmCadEvento> abre() {
        auto j = std::make_unique<TfrmCadEvento>();
        j->show();
        return j;
    }
    static QLineEdit* edt(QWidget& j, const QString& nome) { return ctl<QLineEdit>(j, nome); }
    static void escolheTipo(TfrmCadEvento& j, const QString& nome) {
        QComboBox* tipo = ctl<QComboBox>(j, "CmbTipo");
        teste::escolhe(tipo, nome);
        emit tipo->activated(tipo->currentIndex());
    }
    // The contract found by its number in the contract picker.
    void escolheContrato(TfrmCadEvento& j, int codigo) {
        // No button closes this picker: the search handler is called directly and the result
        // follows from the query, 1 when it found a row and 2 when it is empty.
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaContratoQuorv&>(d);
            l.EdtLocaliza->setText(QString::number(codigo));
            l.EdtLocalizaKeyDown();
            return l.qry.isEmpty() ? 2 : 1;
        });
        ctl<QAbstractButton>(j, "btnContrato")->click();
    }
    // The drawer with `codigo` in the drawer picker (true when the picker accepted it).
    void escolheGaveta(TfrmCadEvento& j, const QString& codigo) {
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            auto& g = dynamic_cast<TfrmGavetasContrato&>(d);
            // Compares the first column with the code. Without a match the current item stays as
            // the picker left it, and OK is clicked all the same, so the picker decides the
            // result.
            for (int i = 0; i < g.lstGavetas->topLevelItemCount(); ++i)
                if (g.lstGavetas->topLevelItem(i)->text(0) == codigo) g.lstGavetas->setCurrentItem(g.lstGavetas->topLevelItem(i));
            g.btnOk->click();
            return g.result();
        });
        j.pgcDados->setCurrentIndex(1);
        ctl<QAbstractButton>(j, "btnGaveta")->click();
    }
    // The buried deceased named `nome` in the deceased picker.
    void escolheFalecido(TfrmCadEvento& j, const QString& nome) {
        dialogos->aoAbrirModal([nome](QDialog& d) {
            auto& f = dynamic_cast<TfrmLocalizaFalecidoMembro&>(d);
            // The loop does not stop at a match, so of two deceased with the same name the last
            // one listed is chosen.
            for (int i = 0; i < f.lstGavetas->topLevelItemCount(); ++i)
                if (f.lstGavetas->topLevelItem(i)->text(0) == nome) f.lstGavetas->setCurrentItem(f.lstGavetas->topLevelItem(i));
            f.btnOk->click();
            return f.result();
        });
        j.pgcDados->setCurrentIndex(1);
        ctl<QAbstractButton>(j, "btnNomeFalecido")->click();
    }
    // A new burial typed in and saved: contract, drawer, deceased's name and death date.
    void novoSepultamento(TfrmCadEvento& j, const QString& nome, const QString& gavetaCodigo, const QString& data,
                          const QString& hora = "10:30") {
        // The contract is chosen before the drawer because the drawer picker works on a contract.
        // Number 1234 holds plot J-10, so `gavetaCodigo` is one of G1, G2 or G3 there. `data`
        // serves as both burial and death date, unlike in sepultamento, and no key is returned.
        j.tbtInclui->click();
        escolheTipo(j, "Inumação");
        edt(j, "edtDataEvento")->setText(data);
        edt(j, "edtHora")->setText(hora);
        escolheContrato(j, 1234);
        escolheGaveta(j, gavetaCodigo);
        edt(j, "edtNomeFalecido")->setText(nome);
        edt(j, "edtFalecimento")->setText(data);
        edt(j, "edtOrdem")->setText("ORD-77");
        j.tbtGrava->click();
    }
    static void procura(TfrmCadEvento& j, int modo, const QString& texto) {
        j.cmbLocalizaPor->setCurrentIndex(modo);
        // Setting the index in code does not emit activated, so it is emitted here, before the
        // search text is typed.
        emit j.cmbLocalizaPor->activated(modo);
        j.EdtTextoLocaliza->setText(texto);
        j.BtnLocaliza->click();
    }

    int usuario = 0;
    int idLocal = 0;
    int tipoJazigo = 0;
    int jazigo = 0;
    int outroJazigo = 0;
    int g1 = 0, g2 = 0, g3 = 0, gOutro = 0;
    // Holds the generated idContrato, which the procedure's parameters take; escolheContrato wants
    // the contract's number, 1234, instead.
    int contrato = 0;
};
