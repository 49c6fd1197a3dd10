// The data module's procedure components: each resolves to a registered procedure and takes its
// signature; a component table naming an unbuilt procedure or a component twice is reported.
#include "app/uDM.h"
#include "platform/db/DbError.h"
#include "support/TesteComBanco.h"

#include <gtest/gtest.h>

using qrv::db::DbError;
using qrv::db::ProcCall;
using qrv::db::ProcRegistry;
using qrv::db::sig::In, qrv::db::sig::InOut, qrv::db::sig::Int, qrv::db::sig::Out, qrv::db::sig::Str;

namespace {

// A component of the tests, as a subsystem contributes its own: the component's name differs from
// its procedure's, which is named with the "dbo." prefix and the ";1" suffix.
QRV_PROCEDURE("SPIteste_Componente", {{"@idTeste", Int, Out}, {"@nmTeste", Str, In, 20}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) {
                  c.setOutput("@idTeste", c.str("@nmTeste").size());
                  c.setOutput("@Retorno", c.integer("@Retorno") + 1);
              });
QRV_COMPONENTES_DO_DM({"SPITeste", "dbo.SPIteste_Componente;1"});

QString erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}

}  // namespace

TEST(ModuloDeDados, EveryComponentResolvesToItsRegisteredProcedureAndSignature) {
    EXPECT_EQ(TDMPai::ConfereComponentes(TDMPai::Componentes()), QStringList());
    ASSERT_FALSE(TDMPai::Componentes().empty());
    TDM dm;
    for (const ComponenteDoDM& c : TDMPai::Componentes()) {
        SCOPED_TRACE(c.componente);
        const qrv::db::Procedure* proc = ProcRegistry::find(QLatin1String(c.procedimento));
        ASSERT_NE(proc, nullptr);
        const qrv::db::StoredProc& sp = dm.Componente(QLatin1String(c.componente));
        EXPECT_EQ(sp.procedureName(), QLatin1String(c.procedimento));
        ASSERT_EQ(sp.params().size(), proc->signature.size());
        for (size_t i = 0; i < sp.params().size(); ++i) {
            const auto& p = sp.params()[i];
            const auto& r = proc->signature[i];
            EXPECT_EQ(p.name, r.name);
            EXPECT_EQ(p.type, r.type) << p.name.toStdString();
            EXPECT_EQ(p.dir, r.dir) << p.name.toStdString();
            EXPECT_EQ(p.size, r.size) << p.name.toStdString();
        }
    }
    // One component per name, whatever the case.
    EXPECT_EQ(&dm.Componente("SPITeste"), &dm.Componente("spiteste"));
}

TEST(ModuloDeDados, ATableNamingAnUnbuiltProcedureOrAComponentTwiceIsReported) {
    const std::vector<ComponenteDoDM> tabela{
        {"SPITeste", "dbo.SPIteste_Componente;1"},
        {"SPIFatura", "dbo.SPIcntFatura"},
        {"spiteste", "SPIteste_Componente"},
    };
    EXPECT_EQ(TDMPai::ConfereComponentes(tabela),
              (QStringList{"Componente SPIFatura: procedimento não registrado: dbo.SPIcntFatura",
                           "Componente repetido: spiteste"}));
    TDM dm;
    EXPECT_EQ(erroDe([&] { dm.Componente("SPInaoExiste"); }), "Componente inexistente no módulo de dados: SPInaoExiste");
}

// A component keeps its values between calls, runs on DM's connection, and a misspelt parameter name
// fails loudly instead of sending Null.
class ComponenteDoModulo : public TesteComBanco {};

TEST_F(ComponenteDoModulo, RunsKeepsItsValuesAndRefusesAMisspeltParameter) {
    qrv::db::StoredProc& sp = DM->Componente("SPITeste");
    EXPECT_EQ(&sp.connection(), &DM->ADOConnection1);
    sp.setValue("@nmTeste", "Quorvanel").setValue("@Retorno", 10);
    sp.execProc();
    EXPECT_EQ(sp.asInteger("@idTeste"), 9);
    EXPECT_EQ(sp.retorno(), 11);
    DM->Componente("SPITeste").execProc();  // the same component, its in-out value carried over
    EXPECT_EQ(sp.retorno(), 12);

    EXPECT_EQ(erroDe([&] { sp.setValue("@nmTset", "x"); }), "Parâmetro não declarado em dbo.SPIteste_Componente;1: @nmTset");
    EXPECT_EQ(erroDe([&] { sp.asInteger("@idTest"); }), "Parâmetro não declarado em dbo.SPIteste_Componente;1: @idTest");
}
