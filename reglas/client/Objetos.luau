-- Draws the arena's objects from the published state: viruses ("Enjambre" lists), loot and
-- barrels ("Botin"), floor traps (from the clock alone), energy zones ("Zona".."Zona4"),
-- scrap ("Chatarra") and the duel's Zelancito models. Everything lives in the workspace folder
-- "Objetos"; nothing is sent.
local Objetos = {}

local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Trampas = require(Compartido:WaitForChild("Trampas"))

local partida = RS:WaitForChild("Partida")
local rgb = Color3.fromRGB
local sin, cos, exp, abs, min, max, pi = math.sin, math.cos, math.exp, math.abs, math.min, math.max, math.pi
local NEON = Enum.Material.Neon
local METAL = Enum.Material.Metal
local CAMPO = Enum.Material.ForceField
local PLACA = Enum.Material.DiamondPlate
local VERTICAL = CFrame.Angles(0, 0, math.rad(90))

local VERDE = rgb(70, 255, 90)
local OSCURO = rgb(36, 38, 44)
local ROJO = rgb(255, 50, 40)
local DORADO = rgb(255, 205, 60)
local DISPUTA = rgb(255, 60, 50)
local SUELO = 1.05 -- top of the arena floor

local carpeta = workspace:FindFirstChild("Objetos")
if carpeta == nil then
	carpeta = Instance.new("Folder")
	carpeta.Name = "Objetos"
	carpeta.Parent = workspace
end

local azar = Random.new()
local reloj = 0

local function pieza(padre, props)
	local p = Instance.new(props.clase or "Part")
	props.clase = nil
	p.Anchored = true
	p.CanCollide = false
	p.CanTouch = false
	p.CanQuery = false
	p.CastShadow = false
	for k, v in props do
		p[k] = v
	end
	p.Parent = padre
	return p
end

-- A part welded to `base` at `donde`, so moving the base moves it.
local function pegada(base, donde, props)
	local p = pieza(base.Parent, props)
	p.Anchored = false
	p.Massless = true
	local union = Instance.new("Weld")
	union.Name = "Union"
	union.Part0 = base
	union.C0 = donde
	union.Part1 = p
	union.Parent = p
	return p
end

local function cilindro(padre, diametro, alto, lugar, color, material)
	return pieza(padre, {
		Shape = Enum.PartType.Cylinder,
		Size = Vector3.new(alto, diametro, diametro),
		CFrame = lugar * VERTICAL,
		Color = color,
		Material = material,
	})
end

local function rotulo(base, texto, ancho, alto, arriba, color)
	local bb = Instance.new("BillboardGui")
	bb.Name = "Rotulo"
	bb.Size = UDim2.new(ancho, 0, alto, 0)
	bb.StudsOffsetWorldSpace = Vector3.new(0, arriba, 0)
	bb.AlwaysOnTop = true
	bb.LightInfluence = 0
	local t = Instance.new("TextLabel")
	t.Name = "Texto"
	t.Size = UDim2.fromScale(1, 1)
	t.BackgroundTransparency = 1
	t.TextScaled = true
	t.Font = Enum.Font.GothamBlack
	t.TextColor3 = color or Color3.new(1, 1, 1)
	t.TextStrokeTransparency = 0.3
	t.Text = texto
	t.Parent = bb
	bb.Parent = base
	return bb
end

---------------------------------------------------------------------------------------------
-- Viruses

local virus = {} -- number → { base, meta, fase }
local listaVirus = nil -- the last list received, applied on the next frame

local function nuevoVirus(n, lugar)
	local m = Instance.new("Model")
	m.Name = "v" .. n
	m.Parent = carpeta
	local base = pieza(m, {
		Name = "Cuerpo",
		Shape = Enum.PartType.Ball,
		Size = Vector3.new(5.4, 5.4, 5.4),
		CFrame = CFrame.new(lugar),
		Color = OSCURO,
		Material = METAL,
	})
	pegada(base, CFrame.new(0, 0.6, -1.9), {
		Name = "Ojo",
		Shape = Enum.PartType.Ball,
		Size = Vector3.new(3, 3, 3),
		Color = VERDE,
		Material = NEON,
	})
	for _, giro in { CFrame.identity, CFrame.Angles(0, pi / 2, 0), CFrame.Angles(0, 0, pi / 2) } do
		pegada(base, giro, { Name = "Pua", Size = Vector3.new(8.4, 0.6, 0.6), Color = VERDE, Material = NEON })
	end
	return { modelo = m, base = base, meta = lugar, lugar = lugar, fase = azar:NextNumber(0, 2 * pi) }
end

local function aplicarEnjambre(lista)
	local vistos = {}
	for _, v in lista do
		if type(v) == "vector" then
			local n = math.floor(v.Y + 0.5)
			local lugar = Vector3.new(v.X, SUELO + 4, v.Z)
			vistos[n] = true
			local x = virus[n]
			if x == nil then
				virus[n] = nuevoVirus(n, lugar)
			else
				x.meta = lugar
			end
		end
	end
	for n, x in virus do
		if not vistos[n] then
			x.modelo:Destroy()
			virus[n] = nil
		end
	end
end

local enjambreConectado = false
local function escucharEnjambre()
	if enjambreConectado then
		return
	end
	local ev = partida:FindFirstChild("Enjambre")
	if ev then
		enjambreConectado = true
		ev.OnClientEvent:Connect(function(lista)
			if type(lista) == "table" then
				listaVirus = lista
			end
		end)
	end
end

local function moverVirus(dt)
	local partes, marcos = {}, {}
	local k = 1 - exp(-9 * dt)
	for _, x in virus do
		local antes = x.lugar
		x.lugar = antes + (x.meta - antes) * k
		local mov = x.lugar - antes
		local giro = x.giro or 0
		if Vector3.new(mov.X, 0, mov.Z).Magnitude > 1e-3 then
			local meta = math.atan2(-mov.X, -mov.Z)
			local d = (meta - giro + pi) % (2 * pi) - pi
			giro += math.clamp(d, -8 * dt, 8 * dt)
		end
		x.giro = giro
		local salto = abs(sin(7 * reloj + x.fase)) * 1.6
		table.insert(partes, x.base)
		table.insert(marcos, CFrame.new(x.lugar + Vector3.new(0, salto, 0)) * CFrame.Angles(0, giro, 0))
	end
	if #partes > 0 then
		workspace:BulkMoveTo(partes, marcos, Enum.BulkMoveMode.FireCFrameChanged)
	end
end

---------------------------------------------------------------------------------------------
-- Loot and barrels

local botines = {} -- published object → drawing

local function nuevoBotin(o)
	local lugar = o:GetAttribute("Lugar")
	if type(lugar) ~= "vector" then
		return nil
	end
	local m = Instance.new("Model")
	m.Name = o.Name
	m.Parent = carpeta
	local suelo = CFrame.new(lugar.X, SUELO, lugar.Z)
	local d = { modelo = m, objeto = o }
	local base, texto, color
	if o:GetAttribute("Tipo") == "barril" then
		color = rgb(200, 40, 35)
		base = cilindro(m, 7, 10, suelo * CFrame.new(0, 5, 0), color, METAL)
		base.Name = "Barril"
		cilindro(m, 7.3, 1.6, suelo * CFrame.new(0, 6, 0), rgb(255, 220, 40), NEON).Name = "Banda"
		texto = "🛢️ Barril\nsolo el caza"
	else
		local dato = nil
		for _, b in Config.Botin do
			if b.id == o:GetAttribute("Tipo") then
				dato = b
			end
		end
		if dato == nil then
			m:Destroy()
			return nil
		end
		local rol = Config.RolPorId[dato.rol]
		color = rol.tono
		cilindro(m, 22, 0.3, suelo * CFrame.new(0, 0.2, 0), color, NEON).Name = "Disco"
		base = pieza(m, { Name = "Cubo", Size = Vector3.new(9, 9, 9), CFrame = suelo * CFrame.new(0, 12, 0),
			Color = color, Material = NEON })
		d.cubo = base
		d.suelo = suelo
		texto = `{dato.icono} {dato.nombre}\nsolo {rol.nombre}`
	end
	local haz = cilindro(m, 4, 120, suelo * CFrame.new(0, 60, 0), color, NEON)
	haz.Name = "Haz"
	haz.Transparency = 0.75
	d.rotulo = rotulo(base, texto, 44, 13, 16, color)
	return d
end

local function actualizarBotin()
	local carpetaBotin = partida:FindFirstChild("Botin")
	local hijos = if carpetaBotin then carpetaBotin:GetChildren() else {}
	local vistos = {}
	for _, o in hijos do
		vistos[o] = true
		if botines[o] == nil then
			botines[o] = nuevoBotin(o) -- stays nil, and is tried again, until its attributes arrive
		end
	end
	for o, d in botines do
		if not vistos[o] then
			d.modelo:Destroy()
			botines[o] = nil
		elseif d.cubo then
			d.cubo.CFrame = d.suelo * CFrame.new(0, 12, 0) * CFrame.Angles(0, reloj * 1.5, 0)
		end
	end
end

---------------------------------------------------------------------------------------------
-- Traps

local trampas = {} -- parallel to Trampas.Lista
local llamas = {} -- rising flames of fire traps: { parte, vida }

local function construirTrampas()
	for i, t in Trampas.Lista do
		local m = Instance.new("Model")
		m.Name = "Trampa" .. i
		m.Parent = carpeta
		local suelo = CFrame.new(t.x, SUELO, t.z)
		local d = { modelo = m, dato = t, suelo = suelo, proxima = 0, sube = 0 }
		d.tapa = cilindro(m, 2 * t.radio, 0.3, suelo * CFrame.new(0, 0.15, 0), OSCURO, METAL)
		d.anillo = cilindro(m, 2 * t.radio + 1.4, 0.2, suelo * CFrame.new(0, 0.1, 0), ROJO, NEON)
		d.placa = cilindro(m, 2 * t.radio - 2, 0.1, suelo * CFrame.new(0, 0.35, 0), rgb(90, 92, 100), PLACA)
		d.piezas = { d.tapa, d.anillo, d.placa }
		if t.tipo == "sierra" then
			d.discos = {}
			for k = -1, 1, 2 do
				local disco = cilindro(m, 15, 0.6, suelo * CFrame.new(k * 4, -9, 0), rgb(190, 192, 200), METAL)
				disco.Name = "Sierra"
				table.insert(d.discos, disco)
			end
		end
		trampas[i] = d
	end
end

local function llama(lugar)
	local p = pieza(carpeta, {
		Name = "Llama",
		Shape = Enum.PartType.Ball,
		Size = Vector3.new(12, 12, 12),
		CFrame = CFrame.new(lugar),
		Color = rgb(255, 130, 30),
		Material = NEON,
	})
	table.insert(llamas, { parte = p, vida = 0.5 })
end

local function lavaPresente()
	local lava = workspace:FindFirstChild("Lava")
	return lava ~= nil and #lava:GetChildren() > 0
end

local function moverTrampas(dt, conTrampas, t)
	local tapadas = lavaPresente()
	for _, d in trampas do
		local estado = if conTrampas then Trampas.estado(d.dato, t) else 0
		for _, p in d.piezas do
			p.Transparency = if tapadas then 1 else 0
		end
		if not tapadas then
			d.anillo.Transparency = if estado == 0 then 1 elseif estado == 1 then 0.5 + 0.5 * sin(18 * reloj) else 0
		end
		if d.dato.tipo == "fuego" then
			if estado == 2 and not tapadas and reloj >= d.proxima then
				d.proxima = reloj + 0.14
				local a, r = azar:NextNumber(0, 2 * pi), d.dato.radio * math.sqrt(azar:NextNumber())
				llama(Vector3.new(d.dato.x + r * cos(a), SUELO + 2, d.dato.z + r * sin(a)))
			end
		elseif d.discos then
			-- The saws rise from 9 below to 2 above, the whole way in a third of a second.
			local meta = if estado == 2 and not tapadas then 1 else 0
			d.sube = if d.sube < meta then min(meta, d.sube + 3 * dt) else max(meta, d.sube - 3 * dt)
			local alto = -9 + 11 * d.sube
			for k, disco in d.discos do
				local x = if k == 1 then -4 else 4
				disco.CFrame = d.suelo * CFrame.new(x, alto, 0) * CFrame.Angles(12 * reloj, 0, 0)
				disco.Transparency = if d.sube <= 0 then 1 else 0
			end
		end
	end
	local quedan = {}
	for _, l in llamas do
		l.vida -= dt
		if l.vida <= 0 then
			l.parte:Destroy()
		else
			l.parte.CFrame = l.parte.CFrame + Vector3.new(0, 34 * dt, 0)
			l.parte.Transparency = 1 - l.vida / 0.5
			table.insert(quedan, l)
		end
	end
	llamas = quedan
end

---------------------------------------------------------------------------------------------
-- Energy zones

local ZONAS = { "Zona", "Zona2", "Zona3", "Zona4" }
local zonas = {}

local function construirZonas()
	local d = 2 * Config.Zona.Radio
	for i, nombre in ZONAS do
		local m = Instance.new("Model")
		m.Name = nombre
		m.Parent = carpeta
		local anillo = cilindro(m, d, 0.3, CFrame.new(0, SUELO, 0), Color3.new(1, 1, 1), NEON)
		anillo.Transparency = 1
		local columna = cilindro(m, d, 60, CFrame.new(0, SUELO + 30, 0), Color3.new(1, 1, 1), CAMPO)
		columna.Transparency = 1
		zonas[i] = { anillo = anillo, columna = columna }
	end
end

local function moverZonas()
	for i, nombre in ZONAS do
		local v = partida:GetAttribute(nombre)
		local z = zonas[i]
		if type(v) == "vector" then
			local dueno = math.floor(v.Y + 0.5)
			local color = if dueno == 3 then DISPUTA
				elseif Config.Equipos[dueno] then Config.Equipos[dueno].luz
				else Color3.new(1, 1, 1)
			local suelo = CFrame.new(v.X, SUELO, v.Z)
			z.anillo.CFrame = suelo * CFrame.new(0, 0.2, 0) * VERTICAL
			z.columna.CFrame = suelo * CFrame.new(0, 30, 0) * VERTICAL
			z.anillo.Color, z.columna.Color = color, color
			z.anillo.Transparency, z.columna.Transparency = 0.55, 0.85
		else
			z.anillo.Transparency, z.columna.Transparency = 1, 1
		end
	end
end

---------------------------------------------------------------------------------------------
-- Scrap

local chatarra = {} -- published piece → drawing
local GRISES = { rgb(150, 152, 160), rgb(120, 124, 132), rgb(170, 160, 150), rgb(100, 104, 112) }

local function nuevaChatarra(o)
	local lugar = o:GetAttribute("Lugar")
	if type(lugar) ~= "vector" then
		return nil
	end
	local forma = math.clamp(math.floor(o:GetAttribute("Forma") or 1), 1, 4)
	local dorada = o:GetAttribute("Dorada") == true
	local color = if dorada then DORADO else GRISES[forma]
	local material = if dorada then NEON else METAL
	local m = Instance.new("Model")
	m.Name = "Chatarra"
	m.Parent = carpeta
	local base
	if forma == 1 then -- nut: a hexagonal ring of six bars
		base = cilindro(m, 2, 2, CFrame.new(lugar), color, material)
		for k = 0, 5 do
			local a = k * pi / 3
			pegada(base, CFrame.Angles(0, a, 0) * CFrame.new(0, 0, 2.2), { Size = Vector3.new(2.6, 2, 0.9),
				Color = color, Material = material })
		end
	elseif forma == 2 then -- gear: a disc with teeth
		base = cilindro(m, 5, 1.2, CFrame.new(lugar), color, material)
		for k = 0, 7 do
			pegada(base, CFrame.Angles(0, k * pi / 4, 0) * CFrame.new(0, 0, 3), { Size = Vector3.new(1, 1.2, 1.4),
				Color = color, Material = material })
		end
	elseif forma == 3 then -- crushed can
		base = pieza(m, { Size = Vector3.new(3.2, 1.6, 2.6), CFrame = CFrame.new(lugar), Color = color,
			Material = material })
		pegada(base, CFrame.new(0.4, 0.9, 0) * CFrame.Angles(0, 0, 0.5), { Size = Vector3.new(2.4, 0.6, 2.2),
			Color = color, Material = material })
	else -- spring: stacked rings
		base = cilindro(m, 2.6, 0.5, CFrame.new(lugar), color, material)
		for k = 1, 4 do
			pegada(base, CFrame.new(0, k * 0.8, 0) * CFrame.Angles(0, k * 0.5, 0), { Shape = Enum.PartType.Cylinder,
				Size = Vector3.new(0.5, 2.6, 2.6), Color = color, Material = material })
		end
	end
	base.Name = "Pieza"
	local haz = nil
	if dorada then
		haz = cilindro(m, 2, 40, CFrame.new(lugar.X, SUELO + 20, lugar.Z), DORADO, NEON)
		haz.Name = "Haz"
		haz.Transparency = 0.7
	end
	return { modelo = m, base = base, haz = haz, lugar = lugar, fase = azar:NextNumber(0, 2 * pi) }
end

local function actualizarChatarra()
	local carpetaChatarra = partida:FindFirstChild("Chatarra")
	local hijos = if carpetaChatarra then carpetaChatarra:GetChildren() else {}
	local vistos = {}
	for _, o in hijos do
		vistos[o] = true
		if chatarra[o] == nil then
			chatarra[o] = nuevaChatarra(o)
		end
	end
	for o, d in chatarra do
		if not vistos[o] then
			d.modelo:Destroy()
			chatarra[o] = nil
		else
			-- Pieces move while a scrap robot carries them.
			local lugar = o:GetAttribute("Lugar")
			if type(lugar) == "vector" and lugar ~= d.lugar then
				d.lugar = lugar
				if d.haz then
					d.haz.CFrame = CFrame.new(lugar.X, SUELO + 20, lugar.Z) * VERTICAL
				end
			end
			local y = SUELO + 2.4 + 0.6 * sin(2 * reloj + d.fase)
			d.base.CFrame = CFrame.new(d.lugar.X, y, d.lugar.Z) * CFrame.Angles(0, reloj * 1.2 + d.fase, 0)
		end
	end
end

---------------------------------------------------------------------------------------------
-- Zelancito: the small rideable robot of the duel. The waiting one spins over its published
-- place; a side that rides it is wrapped in one of its own colours.

local PIEZAS_ZELANCITO = {
	-- name, size, offset from the body, shape, colour key ("cuerpo", "oscuro", "luz", "vidrio")
	{ "Cupula", Vector3.new(4.6, 4.6, 4.6), Vector3.new(0, 1.9, 0), "Ball", "vidrio" },
	{ "Visor", Vector3.new(3, 0.4, 0.2), Vector3.new(0, 0.5, -2.15), "Block", "luz" },
	{ "PiernaI", Vector3.new(1.5, 2.2, 1.8), Vector3.new(-1.6, -2.1, 0), "Block", "oscuro" },
	{ "PiernaD", Vector3.new(1.5, 2.2, 1.8), Vector3.new(1.6, -2.1, 0), "Block", "oscuro" },
	{ "PieI", Vector3.new(2, 0.6, 2.8), Vector3.new(-1.6, -2.75, -0.3), "Block", "cuerpo" },
	{ "PieD", Vector3.new(2, 0.6, 2.8), Vector3.new(1.6, -2.75, -0.3), "Block", "cuerpo" },
	{ "BrazoI", Vector3.new(1.2, 2.6, 1.2), Vector3.new(-3.4, -0.4, 0), "Block", "oscuro" },
	{ "BrazoD", Vector3.new(1.2, 2.6, 1.2), Vector3.new(3.4, -0.4, 0), "Block", "oscuro" },
	{ "PuntaI", Vector3.new(1.3, 1.3, 1.3), Vector3.new(-3.4, -1.9, 0), "Ball", "luz" },
	{ "PuntaD", Vector3.new(1.3, 1.3, 1.3), Vector3.new(3.4, -1.9, 0), "Ball", "luz" },
}
local PIES_ZELANCITO = 3.05 -- from the body's centre down to the soles

local zelancitos = {} -- "espera", 1, 2 -> { modelo, base }

local function nuevoZelancito(nombre, colores)
	local m = Instance.new("Model")
	m.Name = nombre
	local base = pieza(m, {
		Name = "Cuerpo",
		Size = Vector3.new(5.6, 2.6, 4.2),
		CFrame = CFrame.new(0, -500, 0),
		Color = colores.cuerpo,
		Material = METAL,
	})
	for _, d in PIEZAS_ZELANCITO do
		local clave = d[5]
		pegada(base, CFrame.new(d[3]), {
			Name = d[1],
			Size = d[2],
			Shape = Enum.PartType[d[4]],
			Color = colores[clave],
			Material = if clave == "luz" then NEON elseif clave == "vidrio" then Enum.Material.Glass else METAL,
			Transparency = if clave == "vidrio" then 0.55 else 0,
		})
	end
	return { modelo = m, base = base }
end

local function zelancito(clave)
	local z = zelancitos[clave]
	if z == nil then
		local colores
		if clave == "espera" then
			colores = { cuerpo = rgb(200, 205, 215), oscuro = rgb(70, 74, 84), luz = DORADO, vidrio = rgb(170, 220, 255) }
		else
			local e = Config.Equipos[clave]
			colores = { cuerpo = e.color, oscuro = e.oscuro, luz = e.luz, vidrio = rgb(170, 220, 255) }
		end
		z = nuevoZelancito("Zelancito" .. clave, colores)
		if clave == "espera" then
			-- The platform's middle block hides most of it: a beam shows where it waits.
			local haz = pegada(z.base, CFrame.new(0, 10, 0) * VERTICAL, {
				Name = "Haz",
				Shape = Enum.PartType.Cylinder,
				Size = Vector3.new(40, 3, 3),
				Color = DORADO,
				Material = NEON,
				Transparency = 0.75,
			})
			haz.CastShadow = false
		end
		zelancitos[clave] = z
	end
	return z
end

local function mostrarZelancito(clave, marco)
	if marco == nil then
		local z = zelancitos[clave]
		if z then
			z.modelo.Parent = nil
		end
		return
	end
	local z = zelancito(clave)
	z.base.CFrame = marco
	z.modelo.Parent = carpeta
end

-- Where side b's duellist is: the avatar's root frame or the drone's.
local function marcoDuelista(b)
	local id = partida:GetAttribute("Duelista" .. b)
	if id == 0 then
		local dron = workspace:FindFirstChild("Dron" .. b)
		return dron and CFrame.new(dron.Position)
	elseif type(id) == "number" then
		local p = game:GetService("Players"):GetPlayerByUserId(id)
		local c = p and p.Character
		local raiz = c and c:FindFirstChild("HumanoidRootPart")
		return raiz and raiz.CFrame
	end
	return nil
end

local function actualizarZelancitos(t)
	local espera = partida:GetAttribute("Zelancito")
	if type(espera) == "vector" then
		local pies = espera + Vector3.new(0, 1.5 + PIES_ZELANCITO, 0)
		mostrarZelancito("espera", CFrame.new(pies) * CFrame.Angles(0, reloj * 1.5, 0))
	else
		mostrarZelancito("espera", nil)
	end
	for b = 1, 2 do
		local hasta = partida:GetAttribute("Montado" .. b)
		local marco = nil
		if type(hasta) == "number" and t < hasta then
			marco = marcoDuelista(b)
		end
		mostrarZelancito(b, marco)
	end
end

---------------------------------------------------------------------------------------------
-- Interface

construirTrampas()
construirZonas()

-- Every frame; `conTrampas` while traps run (the maze stage).
function Objetos.actualizar(dt, conTrampas)
	reloj += dt
	escucharEnjambre()
	if listaVirus ~= nil then
		aplicarEnjambre(listaVirus)
		listaVirus = nil
	end
	moverVirus(dt)
	actualizarBotin()
	moverTrampas(dt, conTrampas == true, workspace:GetServerTimeNow())
	moverZonas()
	actualizarChatarra()
	actualizarZelancitos(workspace:GetServerTimeNow())
end

-- Where virus "v" + number is drawn.
function Objetos.virus(clave)
	local n = tonumber(string.match(tostring(clave), "^v(%d+)$"))
	local x = n and virus[n]
	return x and x.lugar or nil
end

-- The first loot within reach of the robot at `lugar` (format scale `escala`) whose role is in
-- `llevo` (a set of role ids). Barrels are for ships and never count.
function Objetos.alAlcance(lugar, escala, llevo)
	local centro = if type(lugar) == "vector" then lugar else lugar.Position
	local alcance = Config.BotinAlcance * (escala or 1)
	for o, d in botines do
		if d.cubo then
			local tipo = o:GetAttribute("Tipo")
			for _, b in Config.Botin do
				if b.id == tipo and llevo[b.rol] then
					local p = o:GetAttribute("Lugar")
					if type(p) == "vector" and Vector3.new(p.X - centro.X, 0, p.Z - centro.Z).Magnitude <= alcance then
						return o
					end
				end
			end
		end
	end
	return nil
end

return Objetos
