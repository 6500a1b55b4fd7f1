-- The stadium and the maze's visible parts, built by the server module in fresh worlds.
local function mundoNuevo()
	local W = compilar("motor/mundo", getfenv())()
	ponerMetaVector(W.metaVector)
	return W
end

local function descendientes(raiz, lista)
	lista = lista or {}
	for _, h in raiz:GetChildren() do
		table.insert(lista, h)
		descendientes(h, lista)
	end
	return lista
end

-- Everything that decides what is drawn or collides, in tree order.
local function huella(raiz)
	local function n(v)
		return string.format("%.3f", v)
	end
	local function v3(v)
		return n(v.X) .. "," .. n(v.Y) .. "," .. n(v.Z)
	end
	local lineas, partes = {}, 0
	for _, o in descendientes(raiz) do
		local linea = o.clase .. " " .. tostring(o.Name)
		if o.numero then
			partes += 1
			local cf = o.CFrame
			linea ..= string.format(" %s %s %s %s %s,%s,%s %s %s %s %s", v3(o.Size), v3(cf.Position), v3(cf.LookVector),
				v3(cf.UpVector), n(o.Color.R), n(o.Color.G), n(o.Color.B), o.Material.Name,
				if o.Shape then o.Shape.Name else "-", n(o.Transparency), tostring(o.CanCollide))
		elseif o.clase == "TextLabel" then
			linea ..= " " .. o.Text
		end
		table.insert(lineas, linea)
	end
	return table.concat(lineas, "\n"), partes
end

-- The walking floor test of the platform layer: the highest floor under p and whether a
-- wall stands there, from the colliding visible parts within 60 of the centre.
local function suelo(p, centro, carpeta)
	local alto, pared = -1e9, false
	for _, b in descendientes(carpeta) do
		if b.numero and b.CanCollide == true and b.Transparency < 1 and vector.magnitude(b.Position - centro) < 60 then
			local q = b.CFrame:PointToObjectSpace(p)
			local s = b.Size
			local dentro, tope
			if b.Shape and b.Shape.Name == "Cylinder" then
				dentro = q.Y * q.Y + q.Z * q.Z < s.Y * s.Y / 4
				tope = b.Position.Y + s.X / 2
			else
				dentro = math.abs(q.X) < s.X / 2 and math.abs(q.Z) < s.Z / 2
				tope = b.Position.Y + s.Y / 2
			end
			if dentro then
				if tope > p.Y - 1.6 then
					if tope - s.Y < p.Y + 2 then
						pared = true
					end
				else
					alto = math.max(alto, tope)
				end
			end
		end
	end
	return alto, pared
end

local W = mundoNuevo()
local Vector3 = W.geo.Vector3
local Escenario = W.requerir(W.servidor.Escenario)
local Config = W.requerir(W.compartido.Config)
local Laberinto = W.requerir(W.compartido.Laberinto)
local fallosAntes = fallosDelAnfitrion()
local arena = Escenario.construir(W.espacio)

caso("el estadio se construye una vez, sin fallos, con lo que otros buscan", function()
	igual(fallosDelAnfitrion(), fallosAntes, "fallos al construir")
	igual(arena.Parent, W.espacio, "Arena en el workspace")
	igual(Escenario.construir(W.espacio), arena, "la segunda vez da la misma carpeta")
	local arenas = 0
	for _, h in W.espacio:GetChildren() do
		if h.Name == "Arena" then
			arenas += 1
		end
	end
	igual(arenas, 1, "una sola Arena")
	cierto(#arena.Suelo:GetChildren() > 0, "Suelo")
	igual(#arena.Pilares:GetChildren(), #Config.Arena.Pilares, "Pilares")
	local vallas = arena.Valla:GetChildren()
	igual(#vallas, 36, "Valla")
	for _, v in vallas do
		igual(v.clase, "Model", "cada tramo de la valla es un modelo")
		cierto(v.PrimaryPart and v.PrimaryPart.Parent == v, "con su parte principal")
	end
	for k = 1, 4 do
		cierto(arena.Pantallas:FindFirstChild("Pantalla" .. k), "Pantalla" .. k)
	end
	igual(#arena.Pantallas:GetChildren(), 4, "sólo las cuatro caras")
	igual(arena.Cabina.Transparency, 1, "la marca de la cabina no se ve")
	local campo = arena.CampoDuelo
	igual(campo.CanCollide, false, "el campo de fuerza no choca")
	igual(campo.Shape.Name, "Ball", "es una bola")
	cerca(campo.Size, Vector3.one * 74, 1e-6, "74 de ancho")
	cerca(campo.Position, Config.Duelo.Centro, 1e-6, "en el centro del duelo")
	local partes = 0
	for _, o in descendientes(arena) do
		if o.numero then
			partes += 1
		end
	end
	cierto(partes > 1000, "el estadio tiene " .. partes .. " partes")
end)

caso("la plataforma del duelo se camina: piso en las marcas, pared sólo en los bloques", function()
	local c = Config.Duelo.Centro
	-- A standing person's root is 3 above the floor.
	for _, p in {
		{ 0, 23, false },
		{ 0, -23, false },
		{ 20, 0, false },
		{ -26, 0, false },
		{ 0, -20, false },
		{ 0, 0, true },
		{ 14, 8, true },
	} do
		local alto, pared = suelo(c + Vector3.new(p[1], 3, p[2]), c, arena)
		igual(pared, p[3], `pared en ({p[1]}, {p[2]})`)
		if not p[3] then
			cerca(alto, c.Y, 1e-4, `piso en ({p[1]}, {p[2]})`)
		end
	end
	-- Standing on a low block, the next one up is reachable floor, not wall.
	local alto, pared = suelo(c + Vector3.new(14, 5 + 3, 8), c, arena)
	igual(pared, false, "encima del bloque bajo")
	cerca(alto, c.Y + 5, 1e-4, "su tapa es el piso")
end)

caso("el mismo estadio y el mismo laberinto en otro mundo", function()
	local W2 = mundoNuevo()
	local Escenario2 = W2.requerir(W2.servidor.Escenario)
	local a, na = huella(arena)
	local b, nb = huella(Escenario2.construir(W2.espacio))
	igual(na, nb, "partes del estadio")
	cierto(a == b, "el estadio difiere entre mundos")
	for _, n in { 2, 4, 8 } do
		local l1, m1 = huella(Escenario.laberinto(n))
		-- The second world builds it ahead, as in the last moments of the wait (once for a
		-- format that then changes), and shows it at the stage's start.
		Escenario2.laberinto(nil)
		Escenario2.preparar(if n == 2 then 8 else 2)
		Escenario2.preparar(n)
		cierto(W2.espacio:FindFirstChild("Laberinto") == nil, `el laberinto {n} preparado no se ve todavía`)
		local l2, m2 = huella(Escenario2.laberinto(n))
		igual(m1, m2, `partes del laberinto {n}`)
		cierto(m1 > 0, `laberinto {n} con partes`)
		cierto(l1 == l2, `el laberinto {n} difiere entre mundos`)
	end
	Escenario.laberinto(nil)
	Escenario2.laberinto(nil)
end)

caso("un pilar por entrada de Config.Arena.Pilares, por nombre o por posición", function()
	local W3 = mundoNuevo()
	local Config3 = W3.requerir(W3.compartido.Config)
	Config3.Arena.Pilares = { { x = 50, z = -200, radio = 8 }, { 0, 200, 10 } }
	local pilares = W3.requerir(W3.servidor.Escenario).construir(W3.espacio).Pilares:GetChildren()
	igual(#pilares, 2, "pilares")
	for i, c in { { 50, -200, 8 }, { 0, 200, 10 } } do
		local pieza = pilares[i].PrimaryPart
		cierto(pieza and pieza.Parent == pilares[i], "parte principal")
		cerca(pieza.Position, Vector3.new(c[1], Config3.Arena.AltoPilar / 2, c[2]), 1e-4, "lugar")
		cerca(pieza.Size.Y, 2 * c[3], 1e-6, "diámetro")
		igual(pieza.CanCollide, true, "cubre")
	end
end)

local function puertasA(y)
	local n = 0
	for _, o in descendientes(W.espacio.Laberinto) do
		if o.Name == "Puerta" and math.abs(o.Position.Y - y) < 1e-3 then
			n += 1
		end
	end
	return n
end

caso("laberinto: una puerta lateral y una de la plaza por sala, y bajan por nivel", function()
	for _, n in { 2, 4, 8 } do
		Laberinto.armar(n)
		if n == 8 then
			Escenario.preparar(n) -- the doors of a maze built ahead move as well
		end
		Escenario.laberinto(n)
		local carpetas = 0
		for _, h in W.espacio:GetChildren() do
			if h.Name == "Laberinto" then
				carpetas += 1
			end
		end
		igual(carpetas, 1, "una sola carpeta Laberinto")
		igual(puertasA(Laberinto.Alto / 2), 2 * n, `puertas arriba, formato {n}`)
	end
	local n = 8
	local arriba, abajo = Laberinto.Alto / 2, Laberinto.Alto / 2 - (Laberinto.Alto + 1)
	for _ = 1, 30 do
		Escenario.puertas(0, 0.1, 0)
	end
	igual(puertasA(arriba), 2 * n, "nivel 0: ninguna baja")
	for _ = 1, 30 do
		Escenario.puertas(1, 0.1, 0)
	end
	igual(puertasA(abajo), n, "nivel 1: bajan las laterales hasta Alto + 1")
	igual(puertasA(arriba), n, "nivel 1: las de la plaza siguen")
	for _ = 1, 30 do
		Escenario.puertas(2, 0.1, 0)
	end
	igual(puertasA(abajo), 2 * n, "nivel 2: bajan todas y se quedan ahí")
end)

caso("los géiseres echan agua cuando Laberinto dice", function()
	Laberinto.armar(4)
	Escenario.laberinto(4)
	local chorros = {}
	for _, o in descendientes(W.espacio.Laberinto) do
		if o.Name == "Chorro" then
			table.insert(chorros, o)
		end
	end
	igual(#chorros, #Laberinto.geiseres, "un chorro por géiser")
	for _, t in { 0, 1.5, 3, 5.2 } do
		Escenario.puertas(0, 0.1, t)
		local altos = 0
		for _, g in Laberinto.geiseres do
			if Laberinto.chorro(g, t) then
				altos += 1
			end
		end
		local vistos = 0
		for _, c in chorros do
			if c.Size.X > 1 then
				vistos += 1
				cerca(c.Size.X, Laberinto.Geiser.sube * 2, 1e-6, "alto del chorro")
				cerca(c.Position.Y, c.Size.X / 2, 1e-6, "parte del suelo")
			end
		end
		igual(vistos, altos, `chorros a {t} s`)
	end
	local partes = #descendientes(W.espacio.Laberinto)
	Escenario.laberinto(nil)
	igual(W.espacio:FindFirstChild("Laberinto"), nil, "sin formato se quita")
	-- The parts come down over the next steps, not in the frame of the change.
	local viejo = W.espacio:FindFirstChild("Derribo")
	cierto(viejo ~= nil and #descendientes(viejo) > 0 and #descendientes(viejo) < partes, "baja por tandas")
	local pasos = 0
	while W.espacio:FindFirstChild("Derribo") and pasos < 100 do
		Escenario.puertas(0, 0.1, 0)
		pasos += 1
	end
	cierto(pasos > 1 and W.espacio:FindFirstChild("Derribo") == nil, `se termina de quitar en {pasos} pasos`)
	igual(fallosDelAnfitrion(), fallosAntes, "fallos")
end)
