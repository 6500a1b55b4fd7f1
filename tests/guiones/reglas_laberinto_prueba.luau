-- Maze geometry, routes, traps and stand measurements, on the game's own rules.
local W = compilar("motor/mundo", getfenv())()
ponerMetaVector(W.metaVector)
local Vector3, CFrame = W.geo.Vector3, W.geo.CFrame
local L = W.requerir(W.compartido.Laberinto)
local Trampas = W.requerir(W.compartido.Trampas)
local Gradas = W.requerir(W.compartido.Gradas)

local function punto(r, a)
	return r * math.cos(a), r * math.sin(a)
end

local function contar(lista, nivel)
	local n = 0
	for _, c in lista do
		if c.nivel == nivel then
			n += 1
		end
	end
	return n
end

caso("nivelEn: las puertas laterales al 38 %, las de la plaza al 68 %", function()
	for _, c in { { 0, 0 }, { 0.37, 0 }, { 0.38, 1 }, { 0.5, 1 }, { 0.6799, 1 }, { 0.68, 2 }, { 1, 2 } } do
		igual(L.nivelEn(c[1]), c[2], `nivelEn({c[1]})`)
	end
end)

caso("salas por formato, la sala 1 empieza en +Z", function()
	for _, n in { 2, 4, 8 } do
		L.armar(n)
		igual(#L.salas, n, `salas del formato {n}`)
		igual(#L.tuneles, n, "túneles")
		igual(#L.cerros, n, "cerros")
		igual(#L.pozas, n, "pozas")
		igual(#L.geiseres, n, "géiseres")
		-- Every room has its side door (level 1) and its plaza door (level 2).
		cierto(contar(L.bloques, 1) >= n, "círculos de puerta lateral")
		cierto(contar(L.bloques, 2) >= n, "círculos de puerta de la plaza")
		for k, sala in L.salas do
			local x, z = punto(330, sala.angulo)
			igual(L.zona(x, z), 2 * k, `afuera de la sala {k}`)
			x, z = punto(150, sala.angulo)
			igual(L.zona(x, z), 2 * k - 1, `adentro de la sala {k}`)
		end
		local x, z = punto(300, math.pi / 2 + 0.01)
		igual(L.zona(x, z), 2, `justo después de +Z, formato {n}`)
		x, z = punto(300, math.pi / 2 - 0.01)
		igual(L.zona(x, z), 2 * n, `justo antes de +Z, formato {n}`)
		igual(L.zona(0, 50), 0, "la plaza")
	end
end)

caso("rumbo: sin puertas abiertas la sala vecina no se alcanza; con nivel 1 pasa por la puerta", function()
	L.armar(4)
	local a1, a2 = L.salas[1].angulo, L.salas[2].angulo
	local x, z = punto(330, a1)
	local tx, tz = punto(330, a2)
	local borde = L.salas[1].borde
	local cercaX, cercaZ = punto(L.Puerta, borde - 26 / L.Puerta)
	local lejosX, lejosZ = punto(L.Puerta, borde + 26 / L.Puerta)

	L.nivel = 0
	igual(L.rumbo(x, z, tx, tz), nil, "nivel 0: no hay camino")

	L.nivel = 1
	local wx, wz = L.rumbo(x, z, tx, tz)
	cierto(wx, "nivel 1: hay camino")
	cerca(Vector3.new(wx, 0, wz), Vector3.new(cercaX, 0, cercaZ), 1e-6, "primero el lado propio de la puerta")
	-- Within 14 of the near point, the far one.
	wx, wz = L.rumbo(cercaX + 5, cercaZ, tx, tz)
	cerca(Vector3.new(wx, 0, wz), Vector3.new(lejosX, 0, lejosZ), 1e-6, "luego el otro lado")
	igual(L.zona(lejosX, lejosZ), 4, "el otro lado está en la sala 2")
	L.nivel = 0
end)

caso("rumbo: túnel siempre, plaza sólo con nivel 2, misma parte directo", function()
	L.armar(4)
	local a = L.salas[1].angulo
	local fx, fz = punto(330, a) -- room 1, outside the ridge
	local dx, dz = punto(150, a) -- room 1, inside the ridge
	local casos = {
		{ 0, fx, fz, dx, dz, L.Cresta + 26, "túnel desde afuera" },
		{ 0, dx, dz, 0, 50, nil, "plaza cerrada en nivel 0" },
		{ 1, dx, dz, 0, 50, nil, "plaza cerrada en nivel 1" },
		{ 2, dx, dz, 0, 50, L.Plaza + 26, "puerta de la plaza en nivel 2" },
	}
	for _, c in casos do
		L.nivel = c[1]
		local wx, wz = L.rumbo(c[2], c[3], c[4], c[5])
		if c[6] == nil then
			igual(wx, nil, c[7])
		else
			local ex, ez = punto(c[6], a)
			cierto(wx, c[7])
			cerca(Vector3.new(wx, 0, wz), Vector3.new(ex, 0, ez), 1e-6, c[7])
		end
	end
	local wx, wz = L.rumbo(fx, fz, fx + 10, fz + 3)
	igual(wx, fx + 10, "misma parte: x del destino")
	igual(wz, fz + 3, "misma parte: z del destino")
	L.nivel = 0
end)

caso("cercanos: un punto entre dos círculos de un muro los ve a ambos; las puertas abiertas ya no", function()
	L.armar(4)
	local muro = L.muros[1].circulos
	-- Two wall circles (no door), then two circles of the side door.
	local pared, puerta = {}, {}
	for i = 1, #muro - 1 do
		local a, b = muro[i], muro[i + 1]
		if #pared == 0 and a.nivel == nil and b.nivel == nil then
			pared = { a, b }
		elseif #puerta == 0 and a.nivel == 1 and b.nivel == 1 then
			puerta = { a, b }
		end
	end
	local function tiene(lista, c)
		return table.find(lista, c) ~= nil
	end
	for _, c in {
		{ 0, pared, true, "pared en nivel 0" },
		{ 2, pared, true, "pared en nivel 2" },
		{ 0, puerta, true, "puerta cerrada" },
		{ 1, puerta, false, "puerta abierta" },
	} do
		L.nivel = c[1]
		local a, b = c[2][1], c[2][2]
		local mx, mz = (a.x + b.x) / 2, (a.z + b.z) / 2
		local lista = L.cercanos(mx, mz)
		igual(tiene(lista, a) and tiene(lista, b), c[3], c[4])
		igual(tiene(L.activos(), a), c[3], c[4] .. " (activos)")
		if c[3] then
			-- A tank (radius 7) there overlaps both.
			local d = math.sqrt((mx - a.x) ^ 2 + (mz - a.z) ^ 2)
			cierto(d < L.Bloque + 7, c[4] .. ": dentro del muro")
		end
	end
	L.nivel = 0
	local cerrados = #L.activos()
	L.nivel = 1
	igual(#L.activos(), cerrados - contar(L.bloques, 1), "nivel 1 quita las puertas laterales")
	L.nivel = 0
	igual(#L.cercanos(L.Radio + 500, 0), 0, "lejos de todo no hay nada")
end)

caso("altura de los cerros, agua y géiseres", function()
	L.armar(4)
	local h = L.cerros[1]
	cerca(L.altura(h.x, h.z), h.alto, 1e-9, "cima")
	cerca(L.altura(h.x + h.radio - 1e-6, h.z), 0, 1e-3, "borde")
	igual(L.altura(h.x + h.radio + 1, h.z), 0, "fuera")
	local medio = L.altura(h.x + h.radio / 2, h.z)
	cierto(medio > 0 and medio < h.alto, "ladera")

	local p = L.pozas[1]
	igual(L.agua(p.x, p.z), p, "en la poza")
	igual(L.agua(p.x + p.radio + 1, p.z), nil, "fuera de la poza")

	local g = L.geiseres[1]
	local t0 = 700 - g.desfase -- (t + desfase) mod 7 = 0
	for _, c in { { 0.1, true }, { 2.3, true }, { 2.5, false }, { 6.9, false } } do
		igual(L.enGeiser(g.x, g.z, t0 + c[1]) == g, c[2], `géiser a {c[1]} s`)
	end
	igual(L.enGeiser(g.x + L.Geiser.radio + 1, g.z, t0), nil, "fuera del géiser")
end)

caso("salida: cada lado mira al eje de su sala, al mismo radio", function()
	L.armar(4)
	for _, orden in { 1, 2, 5 } do
		local a = L.salas[(orden - 1) % 4 + 1].angulo
		local ex, ez = punto(L.Salida, a)
		for _, lado in { 1, -1 } do
			local x, z, g = L.salida(orden, lado)
			cerca(math.sqrt(x * x + z * z), L.Salida, 1e-9, "radio")
			cierto(L.zona(x, z) == L.zona(ex, ez), "en su sala")
			local hacia = Vector3.new(ex - x, 0, ez - z).Unit
			cerca(CFrame.Angles(0, g, 0).LookVector, hacia, 1e-6, `orden {orden}, lado {lado}`)
		end
	end
	local x5, z5 = L.salida(5, 1)
	local x1, z1 = L.salida(1, 1)
	cerca(Vector3.new(x5, 0, z5), Vector3.new(x1, 0, z1), 1e-9, "el orden 5 vuelve a la sala 1")
	-- On the axis itself there is nothing to face but the centre.
	local x, z, g = L.salida(1, 0)
	cerca(CFrame.Angles(0, g, 0).LookVector, Vector3.new(-x, 0, -z).Unit, 1e-6, "lado 0 mira al centro")
end)

caso("Trampas.estado alrededor de sus bordes", function()
	igual(#Trampas.Lista, 10, "trampas")
	local sinFase, conFase
	for _, t in Trampas.Lista do
		if t.fase == 0 and not sinFase then
			sinFase = t
		elseif t.fase == 3.6 and not conFase then
			conFase = t
		end
	end
	for _, c in {
		{ sinFase, 0, 1 },
		{ sinFase, 1.39, 1 },
		{ sinFase, 1.41, 2 },
		{ sinFase, 4.39, 2 },
		{ sinFase, 4.41, 0 },
		{ sinFase, 10.99, 0 },
		{ sinFase, 11, 1 },
		{ sinFase, -0.5, 0 },
		{ conFase, 7.3, 0 },
		{ conFase, 7.41, 1 },
		{ conFase, 8.9, 2 },
	} do
		igual(Trampas.estado(c[1], c[2]), c[3], `fase {c[1].fase}, t {c[2]}`)
	end
end)

caso("Gradas.tramo mira al centro a su radio y altura", function()
	for _, c in { { 0, 0, 484, 10 }, { 17, 3, 526, 37 }, { 59, 5, 554, 55 } } do
		local marco, piso = Gradas.tramo(c[1], c[2])
		local p = marco.Position
		cerca(math.sqrt(p.X * p.X + p.Z * p.Z), c[3], 1e-3, "radio")
		igual(piso, c[4], "altura del piso")
		cerca(marco.LookVector, -Vector3.new(p.X, 0, p.Z).Unit, 1e-5, "mira al centro")
	end
	for _, c in { { 0, true }, { 1, false }, { 5, true }, { 59, false } } do
		igual(Gradas.pasillo(c[1]), c[2], `pasillo {c[1]}`)
	end
end)
