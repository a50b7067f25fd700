VMBCitadine essence
VMBCompacte hybride
VMBBreak diesel
VMBSUV électrique
CTRPrix d'achat	3
CTRCoût à l'usage	3
CTRCoffre	2
CTRConfort sur autoroute	1
CTRÉmissions de CO2	2
NTNPrix d'achat	////////////
NTN          Citadine essence	8
NTN          Compacte hybride	6
NTN          Break diesel	5
NTN          SUV électrique	2
NTNCoût à l'usage	////////////
NTN          Citadine essence	5
NTN          Compacte hybride	7
NTN          Break diesel	6
NTN          SUV électrique	8
NTNCoffre	////////////
NTN          Citadine essence	2
NTN          Compacte hybride	5
NTN          Break diesel	9
NTN          SUV électrique	7
NTNConfort sur autoroute	////////////
NTN          Citadine essence	3
NTN          Compacte hybride	6
NTN          Break diesel	8
NTN          SUV électrique	8
NTNÉmissions de CO2	////////////
NTN          Citadine essence	5
NTN          Compacte hybride	7
NTN          Break diesel	3
NTN          SUV électrique	9
CMPPrix d'achat	////////	////////
CMP          Citadine essence / Compacte hybride	5	4
CMP          Citadine essence / Break diesel	6	3
CMP          Citadine essence / SUV électrique	7	2
CMP          Compacte hybride / Break diesel	5	4
CMP          Compacte hybride / SUV électrique	7	2
CMP          Break diesel / SUV électrique	6	3
CMPCoût à l'usage	////////	////////
CMP          Citadine essence / Compacte hybride	4	5
CMP          Citadine essence / Break diesel	4	5
CMP          Citadine essence / SUV électrique	3	6
CMP          Compacte hybride / Break diesel	5	4
CMP          Compacte hybride / SUV électrique	4	5
CMP          Break diesel / SUV électrique	4	5
CMPCoffre	////////	////////
CMP          Citadine essence / Compacte hybride	3	6
CMP          Citadine essence / Break diesel	2	7
CMP          Citadine essence / SUV électrique	2	7
CMP          Compacte hybride / Break diesel	3	6
CMP          Compacte hybride / SUV électrique	4	5
CMP          Break diesel / SUV électrique	5	4
CMPConfort sur autoroute	////////	////////
CMP          Citadine essence / Compacte hybride	3	6
CMP          Citadine essence / Break diesel	2	7
CMP          Citadine essence / SUV électrique	2	7
CMP          Compacte hybride / Break diesel	4	5
CMP          Compacte hybride / SUV électrique	4	5
CMP          Break diesel / SUV électrique	5	4
CMPÉmissions de CO2	////////	////////
CMP          Citadine essence / Compacte hybride	4	5
CMP          Citadine essence / Break diesel	6	3
CMP          Citadine essence / SUV électrique	3	6
CMP          Compacte hybride / Break diesel	6	3
CMP          Compacte hybride / SUV électrique	4	5
CMP          Break diesel / SUV électrique	2	7
CLTPrix d'achat	////////////
CLT          Citadine essence	1
CLT          Compacte hybride	2
CLT          Break diesel	3
CLT          SUV électrique	4
CLTCoût à l'usage	////////////
CLT          Citadine essence	4
CLT          Compacte hybride	2
CLT          Break diesel	3
CLT          SUV électrique	1
CLTCoffre	////////////
CLT          Citadine essence	4
CLT          Compacte hybride	3
CLT          Break diesel	1
CLT          SUV électrique	2
CLTConfort sur autoroute	////////////
CLT          Citadine essence	4
CLT          Compacte hybride	3
CLT          Break diesel	1
CLT          SUV électrique	1
CLTÉmissions de CO2	////////////
CLT          Citadine essence	3
CLT          Compacte hybride	2
CLT          Break diesel	4
CLT          SUV électrique	1
NTEQuelle voiture pour la famille ?
NTEBudget : 30 000 € au plus, reprise de l'ancienne voiture comprise.
NTEEnviron 15 000 km par an, dont les trajets des vacances avec le vélo.
NTELe SUV électrique suppose une borne de recharge au garage (devis à demander).
