CMPPrix	////////	////////
CMP          A / B	4,5	4,5
CMP          A / C	7	2
CLTPrix	////////////
CLT          A	1
NTEx
PRPCMP	2	2	23
PRPCLT	2	1	2
